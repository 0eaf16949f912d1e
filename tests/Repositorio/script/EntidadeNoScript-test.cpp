// A routine creates an entity with its item table, saves, finds and deletes it on the real
// host; and totals a column of an entity's table over the rows a filter keeps.
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/EdicaoDoScript.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "platform/db/Transaction.h"
#include "support/ModuloConectado.h"

#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Holds a master table, Frente, with an item table, EtapaExemplo, and runs short routine bodies
// through Executar. The window is behind a unique_ptr so that a test can destroy or replace it
// while the fixture is still in use.
class EntidadeNoScript : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The rows in TabAgr and CampoAgr describe the entity, and the CREATE TABLE statements
        // make the real tables; both have to agree. EtapaExemplo is declared as a 1-n item of
        // Frente through fkFrente. Nome is NOT NULL so that a test can provoke a save the database
        // refuses.
        Criar(QStringLiteral(
            "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE) VALUES (1, 'Frente', 'Frentes', 'idFrente');"
            "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
            "VALUES (3, 'EtapaExemplo', 'Etapas', 'idEtapa', 'Frente', 'fkFrente', '1-n');"
            "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) VALUES "
            "('Frente', 'Nome', 'Nome', 'C', 40, 0, 1), ('EtapaExemplo', 'Descricao', 'Descrição', 'C', 40, 0, 1), "
            "('EtapaExemplo', 'Quantidade', 'Quantidade', 'I', 9, 0, 2), ('EtapaExemplo', 'Valor', 'Valor', 'N', 15, 2, 3);"
            "CREATE TABLE Frente (idFrente INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(40) NOT NULL);"
            "CREATE TABLE EtapaExemplo (idEtapa INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT, Descricao VARCHAR(40), "
            "Quantidade INT, Valor FLOAT);"));
        janela = std::make_unique<QDialog>();
        janela->setObjectName(QStringLiteral("Frentes"));
        compilador = new TCompiladorPascal(janela.get());
        // Entities start out unavailable whatever ran before, and the former creator is kept for
        // TearDown. A test that needs CriarEntidade in a script calls RegistrarNoScript first.
        antes = TCompiladorPascal::DefinirCriadorDeEntidade(nullptr);
    }
    void TearDown() override
    {
        // Destroying the window also frees the host and the entities created by routines, before
        // the base fixture is torn down.
        janela.reset();
        TCompiladorPascal::DefinirCriadorDeEntidade(antes);
        ModuloConectado::TearDown();
    }

    // The argument is pasted after 'from', so it may be a bare table name or a table with its
    // where clause, as in Frente where Nome = 'Ponte'.
    static int Contar(const QString &onde)
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select count(*) from ") + onde);
        q.open();
        return q.field(0).asInteger();
    }

    // The text of an error up to where the interpreter tells its place.
    static QString SemLugar(QString m)
    {
        // Each pass cuts the text already shortened by the one before, so the result ends at the
        // earliest marker found. For example, "Sem saldo (unit 'Frentes', linha 5, coluna 1)"
        // becomes 'Sem saldo'.
        for (const char *lugar : {"\r\n\r\nArquivo", " (unit '", " (linha "}) {
            const qsizetype i = m.indexOf(QLatin1String(lugar));
            if (i >= 0)
                m = m.left(i);
        }
        return m;
    }

    // Runs `corpo` as the routine's AoAbrir: what it wrote, or its error.
    QString Executar(const QString &corpo)
    {
        // The delete and the insert go in one text, so every call replaces program 1 and the body
        // just given is the one loaded.
        db::Dataset gravar(QStringLiteral("gravar"));
        gravar.setConnection(&ModuloDados->Empresa);
        gravar.setSql(QStringLiteral("delete from PrgAgr where idPrgAgr = 1; insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, "
                                     "Status, Fonte, UsuarioFonte) values (1, 'Frentes', 'Pascal', 'Pascal', 'Ativo', :Fonte, 'admin')"));
        // E is a local variable of the procedure, so no entity carries over from one call to the
        // next through it. The body is inserted as it is and needs its own semicolons.
        gravar.paramByName(QStringLiteral("Fonte"))
            .setValue(QStringLiteral("unit Frentes;\nprocedure AoAbrir(var Saida: string);\nvar E: TObject;\nbegin\n") + corpo +
                      QStringLiteral("\nend;\nend."));
        gravar.execSQL();
        compilador->CarregarPrograma(1);
        // Registration outlives the loading of a new source, so it happens once for a host.
        // Looking the event up first also covers a test that creates a second host.
        if (!compilador->ObterEventoPeloNome(QStringLiteral("AoAbrir")))
            compilador->AcrescentarEvento(QStringLiteral("AoAbrir"), QStringLiteral("\"Saida=var String\""), janela.get(), {});
        // Saida starts as an empty string, so a body that never writes to it returns an empty
        // text. A body that fails returns its error, and whatever it had written is lost.
        QVariantList saida{QString()};
        try {
            // Compiling is inside the try so that a body that does not compile also comes back as
            // text.
            compilador->Compilar();
            compilador->ExecutarEvento(QStringLiteral("AoAbrir"), &saida, false);
        } catch (const std::exception &e) {
            return SemLugar(MensagemDaExcecao(e));
        }
        return saida[0].toString();
    }

    std::unique_ptr<QDialog> janela;
    TCompiladorPascal *compilador = nullptr;
    TCompiladorPascal::TCriadorDeEntidade antes;
};

TEST_F(EntidadeNoScript, CriaGravaLocalizaEExcluiAEntidadeComSeuItem)
{
    // RegistrarNoScript has not been called yet, so the function exists but refuses to work, and
    // says why.
    EXPECT_EQ(Executar(QStringLiteral("E := CriarEntidade('Frente');")),
              QStringLiteral("Erro na função 'CriarEntidade(String)': Entidades não estão disponíveis: a customização não "
                             "foi iniciada neste programa"));
    TObjTabela::RegistrarNoScript();

    // Fields of the master and the item table are reached as members of the entity. The routine
    // returns the key the database generated, which exists just after Gravar.
    const QString chave = Executar(QStringLiteral(R"(
  E := CriarEntidade('Frente');
  E.Inserir;
  E.Nome.AsString := 'Ponte';
  E.EtapaExemplo.Append;
  E.EtapaExemplo.FieldByName('Descricao').AsString := 'Fundação';
  E.Gravar;
  Saida := IntToStr(E.Tabela.FieldByName('idFrente').AsInteger);)"));
    // Should the routine fail, the text is an error message, toInt gives 0 and the message is
    // printed. The steps below need a real key.
    ASSERT_GT(chave.toInt(), 0) << chave.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("Frente where Nome = 'Ponte'")), 1);
    // The routine never sets fkFrente; saving the entity has to fill it with the master's new key.
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo where Descricao = 'Fundação' and fkFrente = ") + chave), 1);
    // Owned by the routine's window, and freed with it.
    const QList<TObjTabela *> criadas = janela->findChildren<TObjTabela *>(Qt::FindDirectChildrenOnly);
    // There must be exactly one, the entity of the successful run: the refused call before
    // registration left none behind. Stopping here also protects the first() below.
    ASSERT_EQ(criadas.size(), 1);
    // A QPointer turns null when its object is deleted, which allows the check at the end without
    // touching freed memory.
    QPointer<TObjTabela> criada = criadas.first();

    // The table name is given in lower case on purpose. Every %1 is replaced by the key; key + 100
    // matches no record, so that Localizar must return false and leave Saida alone. The last
    // Localizar puts the entity back on its record before Excluir.
    EXPECT_EQ(Executar(QStringLiteral(R"(
  E := CriarEntidade('frente');
  if E.Localizar(%1) then
    Saida := E.Tabela.FieldByName('Nome').AsString + '|' + IntToStr(E.EtapaExemplo.RecordCount) + '|' + E.EtapaExemplo.FieldByName('Descricao').AsString;
  if E.Localizar(%1 + 100) then
    Saida := 'achou outra';
  E.Localizar(%1);
  E.Excluir;)")
                          .arg(chave)),
              QStringLiteral("Ponte|1|Fundação"));
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
    // Excluir was called on the master alone, yet its item row has to go with it.
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 0);

    // TabAgr and PrgAgr exist as tables but are refused as entities. In the last case nothing is
    // saved: Inserir just opens a new record, which is enough to read the names.
    const struct {
        const char *corpo, *resultado;
    } casos[] = {
        {"E := CriarEntidade('TabAgr');", "Erro na função 'CriarEntidade(String)': A tabela 'TabAgr' não pode ser aberta como entidade"},
        {"E := CriarEntidade('PrgAgr');", "Erro na função 'CriarEntidade(String)': A tabela 'PrgAgr' não pode ser aberta como entidade"},
        {"E := CriarEntidade;", "Função/Método 'CriarEntidade(String)' tem 1 parâmetro(s) obrigatórios"},
        {"E := CriarEntidade('Frente'); E.Localizar;", "Função/Método 'Localizar(int)' tem 1 parâmetro(s) obrigatórios"},
        // The master's fields come before the methods, and the tables are reached by name.
        {"E := CriarEntidade('Frente'); E.Inserir; Saida := E.Tabela.Name + '|' + E.EtapaExemplo.Name + '|' + E.idFrente.FieldName;",
         "Tabela|EtapaExemplo|idFrente"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Executar(QString::fromUtf8(caso.corpo)), QString::fromUtf8(caso.resultado)) << caso.corpo;
    // A save the database refuses leaves nothing of the entity saved.
    const QString recusado = Executar(QStringLiteral(
        "E := CriarEntidade('Frente'); E.Inserir; E.EtapaExemplo.Append; E.EtapaExemplo.FieldByName('Descricao').AsString := 'x'; E.Gravar;"));
    EXPECT_TRUE(recusado.startsWith(QStringLiteral("Erro no método 'Gravar()' em 'Frente': "))) << recusado.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 0);

    // The entity is still alive after all the later routines, which shows that neither the end of
    // a routine nor a new load frees it. The window does, on the next line.
    EXPECT_TRUE(criada);
    janela.reset();
    EXPECT_FALSE(criada);
}

TEST_F(EntidadeNoScript, TotaisDaColunaSobreAsLinhasQueOFiltroDeixa)
{
    // Record 1 has three items with Valor 10, 20 and null; the 70 belongs to record 2. A total
    // that looked at the whole table would give 100 where 30 is expected.
    Criar(QStringLiteral("INSERT INTO Frente (idFrente, Nome) VALUES (1, 'Ponte'), (2, 'Escola');"
                         "INSERT INTO EtapaExemplo (fkFrente, Descricao, Quantidade, Valor) VALUES "
                         "(1, 'Fundação', 1, 10), (1, 'Pilares', 2, 20), (1, 'Vigas', 3, NULL), (2, 'Telhado', 5, 70);"));
    // Created without an owner, so the unique_ptr is the one that frees it. The column functions
    // read the rows loaded by Localizar(1).
    std::unique_ptr<TObjTabela> entidade(TObjTabela::CriarEntidade(QStringLiteral("Frente"), nullptr));
    ASSERT_TRUE(entidade->Localizar(1));
    // A routine bound to the entity: its host's owner is the entity.
    auto *doEntidade = new TCompiladorPascal(entidade.get());
    // Gives the value or the error as text, so that both kinds of case fit in one table.
    auto avaliar = [](TCompiladorPascal &host, const char *texto) {
        try {
            return host.AvaliarExpressao(QString::fromUtf8(texto)).toString();
        } catch (const std::exception &e) {
            return SemLugar(MensagemDaExcecao(e));
        }
    };
    // Null values do not count: 'Quantidade > 1' keeps the rows with 20 and null, and both the
    // total and the smallest value are 20. 'Valor >= 10' drops the null row, so Quantidade adds up
    // to 1 + 2 = 3 and not 6. A text column totals 0. Three quotes in a row make a string inside a
    // string, so that condition is the text 'sim' and not a logical value.
    const struct {
        const char *texto, *resultado;
    } casos[] = {
        {"ObterTotalDaColuna('EtapaExemplo', 'Valor')", "30"},
        {"ObterTotalDaColuna('etapaexemplo', 'valor', '')", "30"},
        {"ObterTotalDaColuna('EtapaExemplo', 'Valor', 'Quantidade > 1')", "20"},
        {"ObterTotalDaColuna('EtapaExemplo', 'Quantidade', 'Valor >= 10')", "3"},
        {"ObterMaiorValorDaColuna('EtapaExemplo', 'Valor')", "20"},
        // The smallest of values all positive is the least of them, not 0; 0 when none counts.
        {"ObterMenorValorDaColuna('EtapaExemplo', 'Valor')", "10"},
        {"ObterMenorValorDaColuna('EtapaExemplo', 'Valor', 'Quantidade > 1')", "20"},
        {"ObterMenorValorDaColuna('EtapaExemplo', 'Valor', 'Quantidade > 9')", "0"},
        {"ObterMaiorValorDaColuna('EtapaExemplo', 'Valor', 'Quantidade > 9')", "0"},
        {"ObterTotalDaColuna('EtapaExemplo', 'Descricao')", "0"},
        {"ObterTotalDaColuna('Frente', 'idFrente')", "1"},
        {"ObterTotalDaColuna('EtapaExemplo')",
         "Função/Método 'ObterTotalDaColuna(String,String,String[opc])' tem 2 parâmetro(s) obrigatórios"},
        {"ObterTotalDaColuna('Fase', 'Valor')", "Erro na função 'ObterTotalDaColuna(String,String,String[opc])': Tabela 'Fase' não encontrada"},
        {"ObterMaiorValorDaColuna('EtapaExemplo', 'Peso')",
         "Erro na função 'ObterMaiorValorDaColuna(String,String,String[opc])': Coluna 'Peso' não existe na tabela 'EtapaExemplo'"},
        {"ObterTotalDaColuna('EtapaExemplo', 'Valor', '''sim''')",
         "Erro na função 'ObterTotalDaColuna(String,String,String[opc])': A condição ''sim'' não resultou em um valor lógico"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(avaliar(*doEntidade, caso.texto), QString::fromUtf8(caso.resultado)) << caso.texto;

    // The rows as they stand in the dataset, typed ones included.
    db::Dataset *etapa = entidade->ObterDataSetDaTabela(QStringLiteral("EtapaExemplo"));
    // The lines below use the pointer, so the test cannot go on without the item dataset.
    ASSERT_TRUE(etapa);
    // The new row is never posted. It counts all the same: 10 + 20 - 5 = 25, and -5 becomes the
    // smallest value.
    etapa->append();
    etapa->fieldByName(QStringLiteral("Valor")).setValue(-5);
    EXPECT_EQ(avaliar(*doEntidade, "ObterTotalDaColuna('EtapaExemplo', 'Valor')"), QStringLiteral("25"));
    EXPECT_EQ(avaliar(*doEntidade, "ObterMenorValorDaColuna('EtapaExemplo', 'Valor')"), QStringLiteral("-5"));
    // The largest of negative values alone is the greatest of them.
    EXPECT_EQ(avaliar(*doEntidade, "ObterMaiorValorDaColuna('EtapaExemplo', 'Valor', 'Valor < 0')"), QStringLiteral("-5"));
    // Discards the unposted row, so nothing of it reaches the table.
    etapa->cancel();

    // This host was created with the window as its owner and not an entity, so there are no rows
    // to add up and the function must say so.
    EXPECT_EQ(avaliar(*compilador, "ObterTotalDaColuna('EtapaExemplo', 'Valor')"),
              QStringLiteral("Erro na função 'ObterTotalDaColuna(String,String,String[opc])': Esta função só pode ser usada em "
                             "rotinas vinculadas a uma entidade"));
}

}

namespace {

TEST_F(EntidadeNoScript, ARotinaAbreEFechaSuaTransacaoEOQueDeixaAbertoEhDesfeito)
{
    TObjTabela::RegistrarNoScript();
    // The transaction opens before the record is inserted, so everything the routine saves falls
    // inside it.
    const QString inicio = QStringLiteral("E := CriarEntidade('Frente'); E.Tabela.StartTransaction; E.Inserir; ");
    // Gravar does not commit a transaction the routine opened: 'B' is saved and then disappears
    // with Rollback. In the 'left open' case the body itself runs to its end, but the event still
    // fails, so the text 'fim' is replaced by the error. A letter per case keeps the counts apart,
    // since 'A' stays in the table.
    const struct {
        const char *como;
        QString corpo, resultado;
        const char *frente;
        int gravadas;
    } casos[] = {
        {"committed", inicio + "E.Nome.AsString := 'A'; E.Gravar; E.Tabela.Commit; Saida := 'ok';", "ok", "A", 1},
        {"rolled back", inicio + "E.Nome.AsString := 'B'; E.Gravar; E.Tabela.Rollback; "
                                 "if E.Tabela.InTransaction then Saida := 'aberta' else Saida := 'fechada';",
         "fechada", "B", 0},
        {"a second start", inicio + "E.Nome.AsString := 'C'; E.Gravar; E.Tabela.StartTransaction;",
         "Erro no método 'StartTransaction()' em 'Tabela': Já existe uma transação aberta nesta conexão", "C", 0},
        {"left open", inicio + "E.Nome.AsString := 'D'; E.Gravar; Saida := 'fim';",
         "A transação iniciada em 'AoAbrir' não foi encerrada com Commit ou Rollback e foi desfeita", "D", 0},
        {"a commit without one", QStringLiteral("E := CriarEntidade('Frente'); E.Tabela.Commit;"),
         "Erro no método 'Commit()' em 'Tabela': Não há transação aberta nesta conexão", "", 0},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(Executar(caso.corpo), caso.resultado) << caso.como;
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction()) << caso.como << ": nothing stays open after the event";
        // An empty name marks the case that saves nothing, and there is no row to count.
        if (*caso.frente)
            EXPECT_EQ(Contar(QStringLiteral("Frente where Nome = '%1'").arg(QLatin1String(caso.frente))), caso.gravadas) << caso.como;
    }

    // The window's own transaction is not the routine's to start again.
    {
        // Opens a transaction outside the routine, as a window would. The routine must neither
        // start another on the same connection nor undo this one when its event ends in an error.
        db::TransactionGuard daJanela(ModuloDados->Empresa);
        EXPECT_EQ(Executar(QStringLiteral("E := CriarEntidade('Frente'); E.Tabela.StartTransaction;")),
                  QStringLiteral("Erro no método 'StartTransaction()' em 'Tabela': Já existe uma transação aberta nesta conexão"));
        EXPECT_TRUE(ModuloDados->Empresa.inTransaction()) << "the window's transaction stays the window's";
    }
}

}

namespace {

// A record window as the routines see it, telling what they asked of it.
class TEdicaoFalsa : public QDialog, public TEdicaoDoScript {
public:
    // Answers from a flag and records nothing, so this query does not appear in the list of
    // requests.
    bool ConstrutorComErroDoScript() const override { return semInicio; }
    void FormShowDoScript() override { pedidos << QStringLiteral("FormShow"); }
    // The flag is written as a number, so False gives 'UsarTransacao=0'.
    void UsarTransacaoDoScript(bool usar) override { pedidos << QStringLiteral("UsarTransacao=%1").arg(usar); }
    void ModoInterativoDoScript(bool interativo) override { pedidos << QStringLiteral("ModoInterativo=%1").arg(interativo); }
    // The request is recorded before the failure, so the list would show that the call arrived
    // even when it throws.
    void AbrirNovoRegistroDoScript() override
    {
        pedidos << QStringLiteral("AbrirNovoRegistro");
        if (falhar)
            throw EErro(QStringLiteral("Registro preso"));
    }
    QStringList pedidos;
    bool semInicio = true, falhar = false;
};

TEST_F(EntidadeNoScript, OsMetodosDaJanelaDeEdicaoChegamAJanelaComSuasMensagens)
{
    auto *edicao = new TEdicaoFalsa;
    // Destroys the fixture's first window and with it the old host, so a new host has to be
    // created for this one. The raw pointer edicao stays valid as long as janela holds the window.
    janela.reset(edicao);
    janela->setObjectName(QStringLiteral("Frentes"));
    compilador = new TCompiladorPascal(janela.get());
    // Scripts use the window's object name and the method names without the 'DoScript' ending.
    const struct {
        const char *corpo, *resultado;
    } casos[] = {
        {"if Frentes.ConstrutorComErro then Saida := 'sim';", "sim"},
        {"Frentes.UsarTransacao(False); Frentes.ModoInterativo(True); Frentes.FormShow; Frentes.AbrirNovoRegistro;", ""},
        {"Frentes.UsarTransacao;", "Função/Método 'UsarTransacao(bool)' tem 1 parâmetro(s) obrigatórios"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Executar(QString::fromUtf8(caso.corpo)), QString::fromUtf8(caso.resultado)) << caso.corpo;
    // The order is that of the calls in the second case. UsarTransacao appears once, because the
    // call without its argument was refused before it reached the window.
    EXPECT_EQ(edicao->pedidos, (QStringList{QStringLiteral("UsarTransacao=0"), QStringLiteral("ModoInterativo=1"),
                                            QStringLiteral("FormShow"), QStringLiteral("AbrirNovoRegistro")}));
    // The window's own message must reach the caller unchanged, preceded by the method and the
    // object it came from.
    edicao->falhar = true;
    EXPECT_EQ(Executar(QStringLiteral("Frentes.AbrirNovoRegistro;")),
              QStringLiteral("Erro no método 'AbrirNovoRegistro()' em 'Frentes': Registro preso"));
}

}
