// What the table and field editors derive from what is typed: names, keys, the index lines and
// their statements, sizes, masks and the dictionary's minimum; and a unique index that cannot
// be made leaving the table's indexes as they were; a user table with items, indexes and a
// relation made from its statements, as each engine then holds it, and nothing of it left when
// one of them fails.
#include "Repositorio/custom/TabelaAgregada.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/ObjetosSQL.h"
#include "platform/db/Catalog.h"

#include <QDirIterator>
#include <QFile>
#include <sqlite3.h>

namespace {

using testes_custom::Comando;
using testes_custom::Executar;
using testes_custom::MensagemDe;

// Spaces part the words; each word gets a capital first letter and they are joined, so "Valor do
// frete" gives "ValorDoFrete".
TEST(TabelaAgregada, NomesDerivados)
{
    // The third case covers two things at once: the double space adds nothing to the name, and the
    // ç comes out as a plain c, which gives OrdemDeServico.
    const struct {
        const char *texto, *nome;
    } tabelas[] = {{"minha tabela", "MinhaTabela"}, {"Pneu", "Pneu"}, {"ordem de  serviço", "OrdemDeServico"}};
    for (const auto &c : tabelas) {
        EXPECT_EQ(NomeDeTabelaAgregada(QString::fromUtf8(c.texto)), QString::fromUtf8(c.nome)) << c.texto;
        EXPECT_EQ(ChaveDaTabelaAgregada(QString::fromUtf8(c.nome)), QStringLiteral("id") + QString::fromUtf8(c.nome));
    }
    // The master's name comes first and the item's after "Em", so the key of an item Pneu under
    // Veiculo is idVeiculoEmPneu. Swapping the arguments would still give a well-formed name, but
    // the wrong one.
    EXPECT_EQ(ChaveDeItemDaTabela(QStringLiteral("Veiculo"), QStringLiteral("Pneu")), QStringLiteral("idVeiculoEmPneu"));
    EXPECT_EQ(NomeDeCampoAgregado(QStringLiteral("Valor do frete")), QStringLiteral("ValorDoFrete"));
    // Names are cut to the 30 characters of their columns.
    EXPECT_EQ(NomeDeTabelaAgregada(QString(40, u'a')).size(), 30);
    // Uncut, this key would be 2 + 20 + 2 + 20 = 44 characters, so the limit applies to the
    // composed key even when both table names are within it.
    EXPECT_EQ(ChaveDeItemDaTabela(QString(20, u'm'), QString(20, u't')).size(), 30);
}

TEST(TabelaAgregada, IndicesEmOrdemComOUnico)
{
    // The empty second argument means the table has no master, so only the key's line is put in
    // front. The typed text loses its blank line, the leading spaces and the carriage returns.
    const QString definicoes = DefinicoesDosIndices(QStringLiteral("idT"), QString(),
                                                    QStringLiteral("Codigo\r\n\r\n  Numero,Serie (único)\r\n"));
    EXPECT_EQ(definicoes, QStringLiteral("idT\nCodigo\nNumero,Serie (único)"));
    // An index is numbered by the place of its line, so moving a line renames its index. The mark
    // in brackets becomes UNIQUE and is not taken for a column; it is accepted with the accent
    // here and without it in the item table below.
    EXPECT_EQ(ComandosDosIndicesDaTabela(QStringLiteral("T"), definicoes),
              (QStringList{QStringLiteral("CREATE INDEX [TIdx1] ON [T]([idT])"),
                           QStringLiteral("CREATE INDEX [TIdx2] ON [T]([Codigo])"),
                           QStringLiteral("CREATE UNIQUE INDEX [TIdx3] ON [T]([Numero], [Serie])")}));
    // An item table's master key is its second index.
    EXPECT_EQ(ComandosDosIndicesDaTabela(QStringLiteral("Pneu"),
                                         DefinicoesDosIndices(QStringLiteral("idPneu"), QStringLiteral("idVeiculoEmPneu"),
                                                              QStringLiteral("Posicao (unico)"))),
              (QStringList{QStringLiteral("CREATE INDEX [PneuIdx1] ON [Pneu]([idPneu])"),
                           QStringLiteral("CREATE INDEX [PneuIdx2] ON [Pneu]([idVeiculoEmPneu])"),
                           QStringLiteral("CREATE UNIQUE INDEX [PneuIdx3] ON [Pneu]([Posicao])")}));
}

TEST(TabelaAgregada, TiposTamanhosEMascaras)
{
    // Each case gives the type with the size and decimals held before it was chosen, then what
    // they become. A text of 12,2 keeps 12 and loses its decimals; a number of 30,0 falls to 12,2
    // while 15,4 is kept; the types that take no size end at 0,0.
    const struct {
        char tipo;
        int tamanho, decimais, novoTamanho, novosDecimais;
        const char *mascara;
    } casos[] = {
        {'C', 0, 0, 30, 0, ""},       {'C', 12, 2, 12, 0, ""},  {'N', 30, 0, 12, 2, "#,#0.00"},
        {'N', 0, 0, 12, 2, "#,#0.00"}, {'N', 15, 4, 15, 4, "#,#0.0000"}, {'I', 12, 2, 0, 0, ""},
        {'D', 8, 0, 0, 0, ""},        {'T', 30, 0, 0, 0, ""},   {'B', 1, 1, 0, 0, ""},
    };
    for (const auto &c : casos) {
        const TTamanhoDoCampo t = TamanhoAoEscolherTipo(QChar::fromLatin1(c.tipo), c.tamanho, c.decimais);
        EXPECT_EQ(t.Tamanho, c.novoTamanho) << c.tipo << c.tamanho;
        EXPECT_EQ(t.Decimais, c.novosDecimais) << c.tipo << c.tamanho;
        // The mask is built from the decimals that result, not from those the case starts with:
        // 'N' with 0,0 first becomes 12,2 and so shows two decimals.
        EXPECT_EQ(MascaraDoCampo(QChar::fromLatin1(c.tipo), t.Decimais), QString::fromLatin1(c.mascara)) << c.tipo;
    }
    EXPECT_EQ(MascaraDoCampo(u'N', 0), QStringLiteral("#,#0"));
    // The dictionary's size and decimals come before the typed ones. An empty answer means the
    // size is accepted.
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'C', 40, 0, 30, 0), QStringLiteral("Tamanho mínimo deste campo é 40"));
    // Both sizes are 15, so the refusal can come only from the decimals, 1 against a minimum of 2.
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'N', 15, 2, 15, 1), QStringLiteral("Número de casas decimais mínimo deste campo é 2"));
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'C', 40, 0, 60, 0), QString()) << "widening is fine";
    // A date is accepted with size 0 although the dictionary gives 8, so the minimum is not
    // applied to this type.
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'D', 8, 0, 0, 0), QString());
}

class IndicesDaTabelaAgregada : public ModuloConectado {
protected:
    // The names are read back from the database, not from the definitions, and sorted so that they
    // can be compared with a fixed list. The expected lists hold only the TIdx names, although T
    // also has a primary key.
    static QStringList Indices()
    {
        auto q = Comando(QStringLiteral("SELECT i.name FROM sys.indexes i inner join sys.objects t on i.object_id=t.object_id "
                                        "where t.name = 'T' and i.name is not null order by i.name"));
        q->open();
        QStringList nomes;
        for (q->first(); !q->eof(); q->next())
            nomes << q->field(0).asString();
        return nomes;
    }
};

TEST_F(IndicesDaTabelaAgregada, UmUnicoQueFalhaDeixaOsIndicesQueHavia)
{
    Executar(QStringLiteral("create table T (idT integer identity primary key, Codigo int null, Numero int null, Serie nvarchar(3) null)"));
    // The two rows differ in Codigo but share the pair (10, 'A'). An index on Codigo can therefore
    // be made, while a unique one on Numero and Serie cannot.
    Executar(QStringLiteral("insert into T (Codigo, Numero, Serie) values (1, 10, 'A')"));
    Executar(QStringLiteral("insert into T (Codigo, Numero, Serie) values (2, 10, 'A')"));
    db::Connection &empresa = ModuloDados->Empresa;
    RecriarIndicesDaTabela(QStringLiteral("T"), DefinicoesDosIndices(QStringLiteral("idT"), {}, QStringLiteral("Codigo")), empresa);
    // The test stops here if the starting indexes are not in place, because the later comparison
    // with the same two names would then prove nothing.
    ASSERT_EQ(Indices(), (QStringList{"TIdx1", "TIdx2"}));

    const QString comUnico = DefinicoesDosIndices(QStringLiteral("idT"), {}, QStringLiteral("Codigo\nNumero,Serie (único)"));
    // MensagemDe gives the text of the error raised by the call, and empty text when the call goes
    // through. A non-empty message is therefore the expected failure.
    EXPECT_FALSE(MensagemDe([&] { RecriarIndicesDaTabela(QStringLiteral("T"), comUnico, empresa); }).isEmpty());
    EXPECT_EQ(Indices(), (QStringList{"TIdx1", "TIdx2"}));
    // The failed rebuild must close its own transaction; otherwise the update below would run
    // inside it.
    EXPECT_FALSE(empresa.inTransaction());

    // The pairs become (10, 'A') and (10, 'B'), so the very definitions that failed above can now
    // be applied.
    Executar(QStringLiteral("update T set Serie='B' where Codigo=2"));
    RecriarIndicesDaTabela(QStringLiteral("T"), comUnico, empresa);
    EXPECT_EQ(Indices(), (QStringList{"TIdx1", "TIdx2", "TIdx3"}));
    // Codigo 3 is new, but (10, 'B') repeats the second row as just updated, so only the index
    // over the pair can refuse it.
    EXPECT_FALSE(MensagemDe([] { Executar(QStringLiteral("insert into T (Codigo, Numero, Serie) values (3, 10, 'B')")); }).isEmpty())
        << "TIdx3 is unique";
}

// A user field is both a row in CampoAgr and a column of its table. The test checks that saving
// makes the two together, and that a refusal leaves no row.
TEST_F(IndicesDaTabelaAgregada, OCampoSoFicaComSuaColuna)
{
    Executar(QStringLiteral("create table T (idT integer identity primary key)"));
    // T was made by hand, so its row in TabAgr is written by hand too, instead of through
    // CriarTabelaAgregada.
    Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE) values (1, 'T', 'idT')"));
    TCampoAgregado frete;
    frete.Tabela = QStringLiteral("T");
    frete.Nome = NomeDeCampoAgregado(QStringLiteral("Valor do frete"));
    frete.Titulo = QStringLiteral("Valor do frete");
    frete.Tipo = u'N';
    // The order matters: the type settles the size, here 0,0 to 12,2, and the mask below needs the
    // decimals that come out of it.
    const TTamanhoDoCampo t = TamanhoAoEscolherTipo(frete.Tipo, 0, 0);
    frete.Tamanho = t.Tamanho;
    frete.Decimais = t.Decimais;
    frete.Mascara = MascaraDoCampo(frete.Tipo, frete.Decimais);
    // Success is an empty result, whereas the refusals further down arrive as exceptions; that is
    // why those go through MensagemDe.
    EXPECT_EQ(GravarCampoAgregado(frete), QString());
    EXPECT_EQ(testes_custom::Contar(QStringLiteral("CampoAgr where Tabela='T' and Nome='ValorDoFrete' and Tamanho=12 and Decimais=2")), 1);
    // This insert works only if the column was really added to T, which the row in CampoAgr alone
    // would not show.
    Executar(QStringLiteral("insert into T (ValorDoFrete) values (12.5)"));

    // A column the database refuses leaves no row: a table that is not there.
    TCampoAgregado perdido = frete;
    perdido.Tabela = QStringLiteral("SemTabela");
    EXPECT_FALSE(MensagemDe([&] { GravarCampoAgregado(perdido); }).isEmpty());
    EXPECT_EQ(testes_custom::Contar(QStringLiteral("CampoAgr where Tabela='SemTabela'")), 0);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());

    // A dictionary column is not narrowed.
    const TInfoCampoDicionario *dic = nullptr;
    // The search takes the first text column longer than 5, whatever table it is in, so the test
    // does not depend on a particular dictionary entry. The inner break leaves only the loop over
    // columns, hence the second check of dic after it.
    QString tabela, campo;
    for (const TInfoTabelaDicionario &i : TabelasDoDicionario()) {
        for (const TInfoCampoDicionario *c : CamposDaTabela(&i))
            if (c->Tipo == 'C' && c->Tamanho > 5) {
                dic = c;
                tabela = i.Nome;
                break;
            }
        if (dic)
            break;
    }
    // An assertion that ends the test is needed, since dic is dereferenced just below.
    ASSERT_NE(dic, nullptr);
    TCampoAgregado estreito;
    estreito.Tabela = tabela;
    estreito.Nome = dic->Nome;
    estreito.Tipo = u'C';
    // One less than the dictionary's size is the smallest narrowing. With a column of 40, 39 is
    // asked for and the message must name 40.
    estreito.Tamanho = dic->Tamanho - 1;
    EXPECT_EQ(MensagemDe([&] { GravarCampoAgregado(estreito); }),
              QStringLiteral("Tamanho mínimo deste campo é ") + QString::number(dic->Tamanho));
}


// Roda, an item of Carreta, with a unique index and a field related to the user table Desenho.
TTabelaAgregada Roda()
{
    // Tabela is fixed to Roda, so a test that renames the table leaves its fields pointing at the
    // old name. Empty relation arguments mean a plain field. Ordem is not set here.
    auto campo = [](const char *nome, QChar tipo, int tamanho, int decimais, const char *relacionada = "", const char *chave = "") {
        TCampoAgregado c;
        c.Tabela = QStringLiteral("Roda");
        c.Nome = QString::fromUtf8(nome);
        c.Titulo = c.Nome;
        c.Tipo = tipo;
        c.Tamanho = tamanho;
        c.Decimais = decimais;
        c.TabelaRelacionada = QString::fromUtf8(relacionada);
        c.ChaveEstrangeira = QString::fromUtf8(chave);
        return c;
    };
    TTabelaAgregada t;
    t.Nome = QStringLiteral("Roda");
    t.Titulo = QStringLiteral("Rodas");
    t.ItemDe = QStringLiteral("Carreta");
    t.ItemChave = ChaveDeItemDaTabela(t.ItemDe, t.Nome);
    t.ItemModo = QStringLiteral("1-n");
    // Only the typed lines go here. The lines for the key and for the master's key are put in
    // front when the statements are made, so Codigo becomes RodaIdx3 and the unique pair RodaIdx4.
    t.Indices = QStringLiteral("Codigo\nNumero,Serie (único)");
    // The positions matter: other tests take Serie as at(2), Codigo as first() and Modelo as
    // last().
    t.Campos = {campo("Codigo", u'I', 0, 0), campo("Numero", u'N', 6, 0), campo("Serie", u'C', 3, 0),
                campo("Pressao", u'N', 12, 2), campo("Modelo", u'I', 0, 0, "Desenho", "idDesenho")};
    return t;
}

TEST(TabelaAgregada, ComandosDeUmaTabelaComItensIndicesERelacao)
{
    // Nothing is executed, so Carreta and Desenho need not exist. Joining the list checks the
    // order as well: columns come before the constraint and the indexes that name them. Numero,
    // with size 6 and no decimals, becomes INT, while Pressao, with 12,2, becomes DEC(12,2).
    EXPECT_EQ(ComandosDaTabelaAgregada(Roda()).join(u'\n'),
              QStringLiteral("CREATE TABLE [Roda] ([idRoda] INT IDENTITY PRIMARY KEY)\n"
                             "ALTER TABLE [Roda] ADD [idCarretaEmRoda] INT NULL\n"
                             "ALTER TABLE [Roda] ADD [Codigo] INT NULL\n"
                             "ALTER TABLE [Roda] ADD [Numero] INT NULL\n"
                             "ALTER TABLE [Roda] ADD [Serie] NVARCHAR(3) NULL\n"
                             "ALTER TABLE [Roda] ADD [Pressao] DEC(12,2) NULL\n"
                             "ALTER TABLE [Roda] ADD [Modelo] INT NULL\n"
                             "ALTER TABLE [Roda] WITH NOCHECK ADD CONSTRAINT [RlctoDeCpAgr_Roda_Modelo] FOREIGN KEY ([Modelo]) "
                             "REFERENCES [Desenho]([idDesenho])\n"
                             "CREATE INDEX [RodaIdx1] ON [Roda]([idRoda])\n"
                             "CREATE INDEX [RodaIdx2] ON [Roda]([idCarretaEmRoda])\n"
                             "CREATE INDEX [RodaIdx3] ON [Roda]([Codigo])\n"
                             "CREATE UNIQUE INDEX [RodaIdx4] ON [Roda]([Numero], [Serie])\n"
                             "GRANT SELECT,INSERT,UPDATE,DELETE ON [Roda] TO public"));
}

// The same table is described in two ways, through the program's catalogue and through the
// engine's own text, and the two together are compared with a stored file for the engine in use.
class TabelaAgregadaNoBanco : public ModuloConectado {
protected:
    // The result is also part of the golden file's name, so changing it means renaming that file.
    static QString Motor() { return NoPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite"); }

    // The table as the engine holds it: columns with their declared types, indexes and keys.
    static QString DefinicaoNoMotor(const QString &tabela)
    {
        const auto info = ModuloDados->Empresa.catalog().table(tabela);
        if (!info)
            return {};
        QStringList linhas{QStringLiteral("table ") + info->name};
        for (const db::ColumnInfo &c : info->columns)
            linhas << QStringLiteral("  column ") + c.name + u' ' + c.declaredType + (c.nullable ? QString() : QStringLiteral(" not null")) +
                          (c.identity ? QStringLiteral(" identity") : QString()) + (c.primaryKey ? QStringLiteral(" primary key") : QString());
        for (const db::IndexInfo &i : info->indexes)
            linhas << QStringLiteral("  index ") + i.name + (i.primaryKey ? QStringLiteral(" primary") : QString()) +
                          (i.unique ? QStringLiteral(" unique") : QString()) + QStringLiteral(" (") + i.columns.join(QStringLiteral(", ")) + u')';
        for (const db::ForeignKeyInfo &f : info->foreignKeys)
            linhas << QStringLiteral("  foreign key ") + f.name + QStringLiteral(" (") + f.columns.join(QStringLiteral(", ")) +
                          QStringLiteral(") references ") + f.referencedTable + QStringLiteral(" (") +
                          f.referencedColumns.join(QStringLiteral(", ")) + u')';
        // The closing line break puts the "--" separator on a line of its own in the golden text.
        return linhas.join(u'\n') + u'\n';
    }

    // The table, its indexes and keys as the engine itself writes them; the schema's name left
    // out, since every test has a database of its own.
    QString DdlNoMotor(const QString &tabela) const
    {
        if (NoPostgres()) {
            // A DO block cannot return rows, so the description is built inside it and carried out
            // as the message of an exception. Sorting by o, k and l puts columns first in their
            // table order, then indexes, then constraints, the last two by their text, so the
            // result does not vary between runs.
            const QString sql = QStringLiteral(
                R"(DO $$ DECLARE t oid; s text; BEGIN
SELECT c.oid, n.nspname INTO t, s FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relname = '%1' AND c.relkind = 'r';
RAISE EXCEPTION USING MESSAGE = replace((SELECT string_agg(l, E'\n' ORDER BY o, k, l) FROM (
 SELECT 1 AS o, a.attnum AS k, quote_ident(a.attname) || ' ' || format_type(a.atttypid, a.atttypmod)
   || coalesce(' COLLATE ' || quote_ident(co.collname), '') || CASE WHEN a.attnotnull THEN ' NOT NULL' ELSE '' END
   || CASE a.attidentity WHEN 'a' THEN ' GENERATED ALWAYS AS IDENTITY' WHEN 'd' THEN ' GENERATED BY DEFAULT AS IDENTITY' ELSE '' END AS l
  FROM pg_attribute a LEFT JOIN pg_collation co ON co.oid = a.attcollation AND a.attcollation <> 0
  WHERE a.attrelid = t AND a.attnum > 0 AND NOT a.attisdropped
 UNION ALL SELECT 2, 0, pg_get_indexdef(i.indexrelid) FROM pg_index i WHERE i.indrelid = t
 UNION ALL SELECT 3, 0, 'CONSTRAINT ' || quote_ident(conname) || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = t
 ) d), quote_ident(s) || '.', '');
END $$)")
                                    .arg(tabela);
            // The catch is the normal way out here, because the block ends by raising.
            try {
                ModuloDados->Empresa.executeNative(sql);
            } catch (const db::Error &e) {
                // the message of the exception raised, behind the state the engine puts first
                QString texto = e.engineMessage().isEmpty() ? e.message() : e.engineMessage();
                // The prefix "P0001: ", the state PostgreSQL gives to a raised exception, is 7
                // characters long; mid(7) leaves just the text built in the block.
                return texto.startsWith(QStringLiteral("P0001: ")) ? texto.mid(7) : texto;
            }
            return {};
        }
        // The database's file name is not known here, so the files under the test's folder are
        // tried until one holds the table.
        QDirIterator arquivos(pasta, QDir::Files, QDirIterator::Subdirectories);
        while (arquivos.hasNext()) {
            sqlite3 *h = nullptr;
            // Opening does not yet read the file, so one that is no database usually gets past
            // this point and fails at the prepare below. The handle is closed after a failed open
            // too, since SQLite may have allocated it.
            if (sqlite3_open_v2(QFile::encodeName(arquivos.next()).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                sqlite3_close(h);
                continue;
            }
            QStringList linhas;
            sqlite3_stmt *st = nullptr;
            // Indexes that SQLite makes by itself have no sql and are left out. Descending order
            // of type puts the table before its indexes.
            if (sqlite3_prepare_v2(h, "select sql from sqlite_master where tbl_name = ?1 and sql is not null order by type desc, name",
                                   -1, &st, nullptr) == SQLITE_OK) {
                const QByteArray nome = tabela.toUtf8();
                sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
                while (sqlite3_step(st) == SQLITE_ROW)
                    linhas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            }
            // The statement goes before the connection, because sqlite3_close refuses while one is
            // still open. After a failed prepare st is null, which finalize accepts.
            sqlite3_finalize(st);
            sqlite3_close(h);
            if (!linhas.isEmpty())
                return linhas.join(u'\n');
        }
        return {};
    }

    // Desenho must exist before Roda, whose Modelo refers to it, and Carreta is Roda's master. The
    // numbers returned are checked because Roda is expected to be 3 after them. Neither table has
    // fields, so CampoAgr stays empty.
    static void CriarMestres()
    {
        TTabelaAgregada carreta;
        carreta.Nome = QStringLiteral("Carreta");
        TTabelaAgregada desenho;
        desenho.Nome = QStringLiteral("Desenho");
        EXPECT_EQ(CriarTabelaAgregada(carreta), 1);
        EXPECT_EQ(CriarTabelaAgregada(desenho), 2);
    }
};

TEST_F(TabelaAgregadaNoBanco, ComoCadaMotorGuardaATabelaEUmaColunaAlargada)
{
    CriarMestres();
    ASSERT_EQ(CriarTabelaAgregada(Roda()), 3);
    EXPECT_EQ(testes_custom::Contar(QStringLiteral("TabAgr where NOME='Roda' and CHAVE='idRoda' and ITEM_DE='Carreta' "
                                                   "and ITEM_CHAVE='idCarretaEmRoda' and ITEM_MODO='1-n'")), 1);
    // Roda sets no Ordem for its five fields, so the creation numbers them in steps of ten: 10 to
    // 50.
    EXPECT_EQ(testes_custom::Numero(QStringLiteral("select max(Ordem) from CampoAgr where Tabela='Roda'")), 50);
    // A changed column: altered in place on PostgreSQL, the table's definition rewritten on SQLite.
    TCampoAgregado serie = Roda().Campos.at(2);
    // Serie goes from 3 to 10 characters. Ordem has to be given again, since Roda() leaves it
    // unset; 30 is the place of the third field.
    serie.Tamanho = 10;
    serie.Ordem = 30;
    EXPECT_EQ(GravarCampoAgregado(serie), QString());

    // The path starts from TESSELA_SOURCE_DIR, so the variable must point to the source tree. The
    // file differs by engine, and a change to how tables are made has to be carried into both.
    QFile golden(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/Repositorio/custom/golden/Roda.") + Motor() +
                 QStringLiteral(".txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // The expected text is the catalogue's description, a "--" line, the engine's own statements
    // and a final line break, compared byte for byte.
    EXPECT_EQ((DefinicaoNoMotor(QStringLiteral("Roda")) + QStringLiteral("--\n") + DdlNoMotor(QStringLiteral("Roda")) + u'\n').toStdString(),
              golden.readAll().toStdString());

    // The unique index holds; a row of another Desenho than one there is refused by the key.
    Executar(QStringLiteral("insert into Desenho default values"));
    const int modelo = testes_custom::Numero(QStringLiteral("select max(idDesenho) from Desenho"));
    // The ten letters fill the widened Serie exactly.
    Executar(QStringLiteral("insert into Roda (Numero, Serie, Modelo) values (1, 'ABCDEFGHIJ', :m)"), {{QStringLiteral("m"), modelo}});
    // Modelo is left null, so the relation has no say and the refusal comes from the repeated
    // pair.
    EXPECT_FALSE(MensagemDe([] { Executar(QStringLiteral("insert into Roda (Numero, Serie) values (1, 'ABCDEFGHIJ')")); }).isEmpty());
    EXPECT_FALSE(MensagemDe([&] {
                     // The pair (2, 'A') is new and modelo + 1 is above the highest idDesenho, so
                     // here only the relation can refuse.
                     Executar(QStringLiteral("insert into Roda (Numero, Serie, Modelo) values (2, 'A', :m)"), {{QStringLiteral("m"), modelo + 1}});
                 }).isEmpty());
}

TEST_F(TabelaAgregadaNoBanco, UmComandoQueFalhaNaoDeixaTabelaNemLinhas)
{
    CriarMestres();
    // Each case spoils one thing in an otherwise valid Roda, so the failure can be put down to
    // that change. They range from values such as an empty item key to an index or relation naming
    // something that does not exist.
    const struct {
        const char *caso;
        std::function<void(TTabelaAgregada &)> alterar;
    } casos[] = {
        {"an index on no column", [](TTabelaAgregada &t) { t.Indices = QStringLiteral("Inexistente"); }},
        {"a relation to no table", [](TTabelaAgregada &t) { t.Campos.last().TabelaRelacionada = QStringLiteral("Fantasma"); }},
        {"a relation to no column", [](TTabelaAgregada &t) { t.Campos.last().ChaveEstrangeira = QStringLiteral("Nada"); }},
        {"a table already there", [](TTabelaAgregada &t) { t.Nome = QStringLiteral("Carreta"); }},
        {"a type without column", [](TTabelaAgregada &t) { t.Campos.first().Tipo = u'X'; }},
        {"an item without its key", [](TTabelaAgregada &t) { t.ItemChave.clear(); }},
        {"an item mode in capitals", [](TTabelaAgregada &t) { t.ItemModo = QStringLiteral("1-N"); }},
        {"a field name that is no identifier", [](TTabelaAgregada &t) { t.Campos.first().Nome = QStringLiteral("Valor do frete"); }},
    };
    for (const auto &c : casos) {
        TTabelaAgregada t = Roda();
        c.alterar(t);
        EXPECT_FALSE(MensagemDe([&] { CriarTabelaAgregada(t); }).isEmpty()) << c.caso;
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction()) << c.caso;
        EXPECT_FALSE(ModuloDados->Empresa.catalog().findTable(QStringLiteral("Roda"))) << c.caso;
        // The 2 are Carreta and Desenho. A higher count in either table would mean that rows of
        // the failed creation had stayed.
        EXPECT_EQ(testes_custom::Contar(QStringLiteral("TabAgr")), 2) << c.caso;
        EXPECT_EQ(testes_custom::Contar(QStringLiteral("CampoAgr")), 0) << c.caso;
    }
    // Nothing was left behind that stops the table being made afterwards.
    EXPECT_EQ(CriarTabelaAgregada(Roda()), 3);

    // The operator is state shared through ModuloDados, so the name is kept and put back once the
    // refusal has been checked.
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    TTabelaAgregada outra;
    outra.Nome = QStringLiteral("Outra");
    EXPECT_TRUE(MensagemDe([&] { CriarTabelaAgregada(outra); }).startsWith(QStringLiteral("Somente um administrador pode criar a tabela 'Outra'")));
    ModuloDados->UsuarioOperador = operador;
    EXPECT_FALSE(ModuloDados->Empresa.catalog().findTable(QStringLiteral("Outra")));
}

}

// Editing a table rebuilds its indexes from the new lines, key and master's key first; a unique
// line over repeated values changes neither the indexes nor the row.
TEST_F(TabelaAgregadaNoBanco, AlterarReconstroiOsIndicesOuNadaMuda)
{
    // The masters and Roda are made anew, so the index names and the numbers returned can be
    // stated exactly.
    CriarMestres();
    ASSERT_EQ(CriarTabelaAgregada(Roda()), 3);
    // Primary keys and indexes with other names are left out, and the lines are sorted, so the
    // text is the same whatever order the engine lists them in.
    auto indices = [] {
        const auto info = ModuloDados->Empresa.catalog().table(QStringLiteral("Roda"));
        QStringList linhas;
        for (const db::IndexInfo &i : info->indexes)
            if (!i.primaryKey && i.name.startsWith(QStringLiteral("RodaIdx")))
                linhas << i.name + (i.unique ? QStringLiteral(" unique (") : QStringLiteral(" (")) + i.columns.join(u',') + u')';
        linhas.sort();
        return linhas.join(u';');
    };
    const QString antes = QStringLiteral("RodaIdx1 (idRoda);RodaIdx2 (idCarretaEmRoda);RodaIdx3 (Codigo);RodaIdx4 unique (Numero,Serie)");
    ASSERT_EQ(indices(), antes);
    // Both rows have Codigo 7 but differ in Numero. They satisfy the unique index already there
    // and still stand in the way of one on Codigo.
    Executar(QStringLiteral("insert into Roda (Codigo, Numero, Serie) values (7, 1, 'A')"));
    Executar(QStringLiteral("insert into Roda (Codigo, Numero, Serie) values (7, 2, 'A')"));

    TTabelaAgregada lida = LerTabelaAgregada(QStringLiteral("Roda"));
    EXPECT_EQ(lida.Titulo, QStringLiteral("Rodas"));
    EXPECT_EQ(lida.ItemChave, QStringLiteral("idCarretaEmRoda"));
    // What is read back is the typed lines only, without those of the key and the master's key;
    // otherwise saving the table again would add them twice.
    EXPECT_EQ(lida.Indices, Roda().Indices);

    // The accepted case has to stay last, because it changes the title to "Rodas da carreta" and
    // the refused cases expect "Rodas" still in the row. In the second case the line for Numero is
    // valid, so a partial rebuild would show as RodaIdx3 (Numero) instead of RodaIdx3 (Codigo).
    const struct {
        const char *caso, *indices, *esperados;
        bool aceito;
    } casos[] = {
        {"a unique line over two rows of the same Codigo", "Codigo (único)", nullptr, false},
        {"a column that is not there", "Numero\nSemColuna", nullptr, false},
        {"lines reordered, one dropped", "Serie\nCodigo",
         "RodaIdx1 (idRoda);RodaIdx2 (idCarretaEmRoda);RodaIdx3 (Serie);RodaIdx4 (Codigo)", true},
    };
    for (const auto &c : casos) {
        const QString indicesAntes = indices();
        TTabelaAgregada editada = lida;
        // The title is changed along with the indexes, so that a refusal can be seen to have left
        // the row alone as well.
        editada.Titulo = QStringLiteral("Rodas da carreta");
        editada.Indices = QString::fromUtf8(c.indices);
        // What was typed for the master is never taken: it comes from the row.
        editada.ItemChave = QStringLiteral("Codigo");
        const QString erro = MensagemDe([&] { AlterarTabelaAgregada(editada); });
        EXPECT_EQ(erro.isEmpty(), c.aceito) << c.caso << " " << erro.toStdString();
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction()) << c.caso;
        if (c.aceito) {
            EXPECT_EQ(indices(), QString::fromUtf8(c.esperados)) << c.caso;
            // ITEM_CHAVE still holds the master's key although Codigo was handed in, and RodaIdx2
            // is built on that same key.
            EXPECT_EQ(testes_custom::Contar(QStringLiteral("TabAgr where NOME='Roda' and TITULO='Rodas da carreta' and ITEM_CHAVE='idCarretaEmRoda'")), 1)
                << c.caso;
            // The expected lines are those of the one accepted case; another accepted case would
            // need its own.
            EXPECT_EQ(LerTabelaAgregada(QStringLiteral("Roda")).Indices, QStringLiteral("Serie\nCodigo")) << c.caso;
        } else {
            EXPECT_EQ(indices(), indicesAntes) << c.caso;
            EXPECT_EQ(testes_custom::Contar(QStringLiteral("TabAgr where NOME='Roda' and TITULO='Rodas'")), 1) << c.caso;
        }
    }
    // The program's own tables and a name with no row are refused.
    TTabelaAgregada doDicionario;
    // COR belongs to the dictionary, so it is refused by name, with a different message from that
    // of a table having no row.
    doDicionario.Nome = QStringLiteral("COR");
    doDicionario.Indices = QStringLiteral("Nome");
    EXPECT_TRUE(MensagemDe([&] { AlterarTabelaAgregada(doDicionario); }).startsWith(QStringLiteral("A tabela 'COR' é do dicionário")));
    TTabelaAgregada semLinha;
    semLinha.Nome = QStringLiteral("Nenhuma");
    EXPECT_TRUE(MensagemDe([&] { AlterarTabelaAgregada(semLinha); }).startsWith(QStringLiteral("A tabela 'Nenhuma' não é uma tabela do usuário")));
}
