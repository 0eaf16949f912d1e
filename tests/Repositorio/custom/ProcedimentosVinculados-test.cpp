// The procedures bound to an entity's fields: Pascal ones on the real script host, SQL ones
// through procedures the test registers with the provider under the routine's name.
#include "Repositorio/custom/ObjTabela.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Procedures.h"

#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <memory>

namespace {

using testes_custom::Contar;
using testes_custom::Executar;
using testes_custom::MensagemDe;

// What the registered SQL procedures saw and what they give back, per test.
struct TProcVincChamadaSQL {
    int vezes = 0;
    // Grows by one entry per call, whatever the call passed, so its order is the order of the
    // runs.
    QStringList campos; // "@campo" of each call
    // Inputs of the latest call only. The names are kept without the "@" that input() is asked
    // with, so tests look up "id" and "NomeEmFrente".
    QVariantMap entradas;
    // Given back by each call until the test assigns another map. The key "marcar" also switches
    // on the marked result made from the name.
    QVariantMap saidas;
};
// The registered lambda captures nothing and reaches the record through this static. SetUp assigns
// over the object, so a reference taken by a test stays valid while the test changes saidas
// between posts.
TProcVincChamadaSQL &ProcVincChamadaSQL()
{
    static TProcVincChamadaSQL c;
    return c;
}

// Procedures registered here share one record: when a test registers two, vezes and campos count
// both together, and both give back the same saidas.
void RegistrarProcedimentoDeTeste(const QString &nome)
{
    db::registerProcedure(nome, [](db::ProcedureCall &call) {
        TProcVincChamadaSQL &c = ProcVincChamadaSQL();
        ++c.vezes;
        c.entradas = call.inputs;
        c.campos << call.input(QStringLiteral("@campo")).toString();
        for (auto it = c.saidas.cbegin(); it != c.saidas.cend(); ++it)
            call.outputs.insert(it.key(), it.value());
        // A calculation gives back the name it was passed, marked.
        if (c.saidas.contains(QStringLiteral("marcar")))
            call.outputs.insert(QStringLiteral("@@ApelidoEmFrente"), u'<' + call.input(QStringLiteral("@NomeEmFrente")).toString() + u'>');
    });
}

// Gives each test an entity Frente with two detail tables, EtapaExemplo and Endereco. Tests write
// routines and bindings first, with Rotina and Vincular, and then call Abrir, because the entity
// takes its procedures from those rows when it is refreshed.
class ProcedimentosVinculados : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        // The record lives as long as the process. Without this, a check such as vezes equal to 3
        // would also count the calls of an earlier test.
        ProcVincChamadaSQL() = TProcVincChamadaSQL();
        // CampoAgr describes the data fields and the CREATE TABLE statements make the real columns
        // under the same names. The keys, idFrente and fkFrente among them, stand only in the real
        // tables.
        Criar(testes_custom::TabelasDaFrente() + QStringLiteral(
            "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) VALUES "
            "('Frente', 'Nome', 'Nome', 'C', 40, 0, 1), ('Frente', 'Apelido', 'Apelido', 'C', 40, 0, 2), "
            "('Frente', 'Contador', 'Contador', 'I', 0, 0, 3), ('Frente', 'Total', 'Total', 'N', 15, 2, 4), "
            "('EtapaExemplo', 'Descricao', 'Descrição', 'C', 40, 0, 1), ('Endereco', 'Cep', 'CEP', 'C', 9, 0, 1), "
            "('Endereco', 'Rua', 'Rua', 'C', 40, 0, 2);"
            "CREATE TABLE Frente (idFrente INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(40), Apelido VARCHAR(40), "
            "Contador INT, Total NUMERIC(15,2));"
            "CREATE TABLE EtapaExemplo (idEtapa INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT, Descricao VARCHAR(40));"
            "CREATE TABLE Endereco (idEndereco INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT, Cep VARCHAR(9), Rua VARCHAR(40));"));
    }

    // Writes one routine row under an id the caller picks and uses again in Vincular. The defaults
    // let the routine take part in both settings: "Ativo" counts for a window, "Sim" for an entity
    // with its own engine.
    static void Rotina(int id, const QString &nome, const QString &linguagem, const QString &tipo, const QString &tabela,
                       const QString &fonte = {}, const QString &status = QStringLiteral("Ativo"),
                       const QString &depuracao = QStringLiteral("Sim"))
    {
        Executar(QStringLiteral("insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Tabela, Fonte, Status, Depuracao) "
                                "values (:id, :nome, :linguagem, :tipo, :tabela, :fonte, :status, :depuracao)"),
                 {{QStringLiteral("id"), id},
                  {QStringLiteral("nome"), nome},
                  {QStringLiteral("linguagem"), linguagem},
                  {QStringLiteral("tipo"), tipo},
                  {QStringLiteral("tabela"), tabela},
                  {QStringLiteral("fonte"), fonte},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("depuracao"), depuracao}});
    }
    // Binds a field to the routine. For SQL the parameter name is made of field and table: Nome of
    // Frente goes in as @NomeEmFrente, and a "Saída" binding of Total comes back as
    // @@TotalEmFrente.
    static void Vincular(int id, const QString &tabela, const QString &campo, const QString &tipo = QStringLiteral("Entrada"))
    {
        Executar(QStringLiteral("insert into PrgAgrPar (fkPrgAgr, Tabela, Campo, Tipo) values (:id, :tabela, :campo, :tipo)"),
                 {{QStringLiteral("id"), id}, {QStringLiteral("tabela"), tabela}, {QStringLiteral("campo"), campo}, {QStringLiteral("tipo"), tipo}});
    }

    // The entity opened with its procedures, on a new master row. With an engine of its own it
    // runs in debug mode: the routines marked for debugging take part.
    std::unique_ptr<TObjTabela> Abrir()
    {
        // The caller must keep the returned entity while it uses frente, etapa or endereco: those
        // are plain pointers obtained from it, which the fixture does not own.
        std::unique_ptr<TObjTabela> e(TObjTabela::CriarEntidade(QStringLiteral("Frente"), nullptr));
        e->Localizar(0);
        e->Atualizar();
        etapa = e->ObterDataSetDaTabela(QStringLiteral("EtapaExemplo"));
        endereco = e->ObterDataSetDaTabela(QStringLiteral("Endereco"));
        frente = e->DataSetMestre();
        // Comes last, so the tests begin with an unsaved row in Insert state and nothing of it in
        // the table.
        frente->append();
        return e;
    }
    // Usable only after Abrir, since frente is null until then.
    db::Field &Campo(const char *nome) const { return frente->fieldByName(QString::fromLatin1(nome)); }

    db::Dataset *frente = nullptr;
    db::Dataset *etapa = nullptr;
    db::Dataset *endereco = nullptr;
};

TEST_F(ProcedimentosVinculados, CalculoPascalRodaUmaVezNaMudancaDoSeuCampoENuncaNumCampoDeLookup)
{
    // Contador works as a run counter: it starts empty, reads as 0 and gains 1 per run. The
    // routine writes Apelido and Contador, neither of which it is bound to, so its own writes do
    // not run it again.
    Rotina(10, QStringLiteral("CalcularApelido"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"),
           QStringLiteral("begin\n"
                          "  Tabela.FieldByName('Apelido').AsString := '<' + Tabela.FieldByName('Nome').AsString + '>';\n"
                          "  Tabela.FieldByName('Contador').AsInteger := Tabela.FieldByName('Contador').AsInteger + 1;\n"
                          "end;"));
    Vincular(10, QStringLiteral("Frente"), QStringLiteral("Nome"));
    auto e = Abrir();
    // An assertion and not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(e->ObterCompiladorDoProcedimento(10));
    EXPECT_EQ(e->ObterCompiladorDoProcedimento(10)->ObterNomeDaRotina(), QStringLiteral("CalcularApelido"));

    Campo("Nome").setValue(QStringLiteral("Ponte"));
    EXPECT_EQ(Campo("Apelido").asString(), QStringLiteral("<Ponte>"));
    EXPECT_EQ(Campo("Contador").asInteger(), 1);
    // A field the procedure is not bound to runs nothing.
    Campo("Apelido").setValue(QStringLiteral("outro"));
    Campo("Total").setValue(3);
    EXPECT_EQ(Campo("Contador").asInteger(), 1);
    // The depth of nested runs has to be back at 0 once a change is over. Later tests check the
    // same after a run that ended in an exception.
    EXPECT_EQ(e->ProfundidadeDoDisparo(), 0);

    // A lookup field of the same name and table is never a calculation's cause.
    db::Dataset consulta(QStringLiteral("Consulta"));
    consulta.setLocal(true);
    consulta.setSql(QStringLiteral("select * from Frente"));
    consulta.addField(QStringLiteral("Nome"), db::FieldType::String, 40).setKind(db::FieldKind::Lookup);
    consulta.open();
    // Kind of procedure, field name and table are the ones that would run the calculation; only
    // the lookup kind of the field differs, so the unchanged counter is due to that alone.
    e->ExecutarProcedimentos(QStringLiteral("Cálculo"), &consulta.fieldByName(QStringLiteral("Nome")), QStringLiteral("Frente"));
    EXPECT_EQ(Campo("Contador").asInteger(), 1);
    // The same call with a data field of that name runs it.
    db::Dataset dados(QStringLiteral("Dados"));
    dados.setLocal(true);
    dados.addField(QStringLiteral("Nome"), db::FieldType::String, 40);
    dados.open();
    // Nothing is put in dados, yet the counter of frente goes from 1 to 2: the field passed only
    // decides what runs, while the script works on the entity's own row.
    e->ExecutarProcedimentos(QStringLiteral("Cálculo"), &dados.fieldByName(QStringLiteral("Nome")), QStringLiteral("Frente"));
    EXPECT_EQ(Campo("Contador").asInteger(), 2);

    // In debug mode a routine edited meanwhile takes effect at the next change.
    Criar(QStringLiteral("UPDATE PrgAgr SET Fonte = 'begin Tabela.FieldByName(''Apelido'').AsString := ''novo''; end;' "
                         "WHERE idPrgAgr = 10;"));
    // The new source writes a fixed text and no longer counts. Apelido turning to "novo" while
    // Contador stays at 2 shows that the old source did not run as well.
    Campo("Nome").setValue(QStringLiteral("Escola"));
    EXPECT_EQ(Campo("Apelido").asString(), QStringLiteral("novo"));
    EXPECT_EQ(Campo("Contador").asInteger(), 2);
}

TEST_F(ProcedimentosVinculados, ValidacaoPascalRecusaAGravacaoNomeandoProcedimentoEEntidadeERodaUmaVezPorGravacao)
{
    // The counter is raised before the name is checked, so even a refused post has run that line.
    Rotina(11, QStringLiteral("ValidarFrente"), QStringLiteral("Pascal"), QStringLiteral("Validação"), QStringLiteral("Frente"),
           QStringLiteral("begin\n"
                          "  Tabela.FieldByName('Contador').AsInteger := Tabela.FieldByName('Contador').AsInteger + 1;\n"
                          "  if Tabela.FieldByName('Nome').AsString = '' then\n"
                          "    raise Exception.Create('Informe o nome da frente');\n"
                          "end;"));
    // Three bound fields make three rows of the query, and still one run.
    for (const char *campo : {"Nome", "Apelido", "Contador"})
        Vincular(11, QStringLiteral("Frente"), QString::fromLatin1(campo));
    auto e = Abrir();
    // Nome is left empty on purpose; the script reads it as '' and raises.
    Campo("Apelido").setValue(QStringLiteral("sem nome"));
    const QString erro = MensagemDe([&] { frente->post(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Informe o nome da frente"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("\r\nProcedimento: 'ValidarFrente' em pascal da entidade 'Frente'"))) << erro.toStdString();
    // A refused post leaves the row in Insert with its values, so the test corrects the same row
    // and posts it again without a new append.
    EXPECT_EQ(frente->state(), db::DatasetState::Insert);
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
    EXPECT_EQ(e->ProfundidadeDoDisparo(), 0);

    // Cleared because the refused post may have moved it. The saved row must then show exactly 1:
    // one run for the second post, in spite of three bindings.
    Campo("Contador").setValue(0);
    Campo("Nome").setValue(QStringLiteral("Ponte"));
    frente->post();
    EXPECT_EQ(Contar(QStringLiteral("Frente where Contador = 1 and Nome = 'Ponte'")), 1);
}

TEST_F(ProcedimentosVinculados, ProcedimentoQueSeReacionaRecebeAMensagemEDepoisRodaDeNovo)
{
    // Setting Nome to 'laço' starts the routine, which writes Nome, the field it is bound to, and
    // so calls for itself while still running. That second start is refused. With another name the
    // inner write is skipped and the run ends normally.
    Rotina(12, QStringLiteral("Laco"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"),
           QStringLiteral("begin\n"
                          "  if Tabela.FieldByName('Nome').AsString = 'laço' then\n"
                          "    Tabela.FieldByName('Nome').AsString := 'laço outra vez';\n"
                          "  Tabela.FieldByName('Contador').AsInteger := Tabela.FieldByName('Contador').AsInteger + 1;\n"
                          "end;"));
    Vincular(12, QStringLiteral("Frente"), QStringLiteral("Nome"));
    auto e = Abrir();
    const QString erro = MensagemDe([&] { Campo("Nome").setValue(QStringLiteral("laço")); });
    EXPECT_TRUE(erro.contains(QStringLiteral(
        "Procedimento 'Laco' já está em execução e está sendo acionado novamente. Provavelmente um procedimento da "
        "entidade 'Frente' altera um campo que ativa outro procedimento que altera um campo que ativa novamente este "
        "primeiro procedimento")))
        << erro.toStdString();
    // The exception has to unwind the depth too. The change to "Ponte" below then shows that the
    // routine is no longer held as running.
    EXPECT_EQ(e->ProfundidadeDoDisparo(), 0);
    // Sets a known start, so that the final 1 counts the run for "Ponte" alone.
    Campo("Contador").setValue(0);
    Campo("Nome").setValue(QStringLiteral("Ponte"));
    EXPECT_EQ(Campo("Contador").asInteger(), 1);
}

TEST_F(ProcedimentosVinculados, ValidacaoQueFalhaNoSegundoItemNaoDeixaNadaDaEntidadeGravado)
{
    // There is no Vincular here: the validation takes part through its table alone. The script
    // reaches the detail rows by the table's name, Endereco, while the error message names the
    // master entity, Frente.
    Rotina(13, QStringLiteral("ValidarEndereco"), QStringLiteral("Pascal"), QStringLiteral("Validação"),
           QStringLiteral("Endereco"),
           QStringLiteral("begin\n"
                          "  if Endereco.FieldByName('Rua').AsString = '' then\n"
                          "    raise Exception.Create('Informe a rua');\n"
                          "end;"));
    auto e = Abrir();
    Campo("Nome").setValue(QStringLiteral("Ponte"));
    etapa->append();
    etapa->fieldByName(QStringLiteral("Descricao")).setValue(QStringLiteral("Fundação"));
    endereco->append();
    endereco->fieldByName(QStringLiteral("Cep")).setValue(QStringLiteral("01000-000"));
    // Gravar saves master and details as one unit. Rua is empty, so the validation of Endereco
    // fails, and whatever the same call had already written has to be undone: the three tables
    // count 0.
    const QString erro = MensagemDe([&] { e->Gravar(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Procedimento: 'ValidarEndereco' em pascal da entidade 'Frente'"))) << erro.toStdString();
    for (const char *tabela : {"Frente", "EtapaExemplo", "Endereco"})
        EXPECT_EQ(Contar(QString::fromLatin1(tabela)), 0) << tabela;
    EXPECT_EQ(Campo("Nome").asString(), QStringLiteral("Ponte"));
    // The key has to be empty again as well. One left over from the undone insert would point to a
    // row that does not exist.
    EXPECT_TRUE(Campo("idFrente").isNull());
    EXPECT_EQ(etapa->fieldByName(QStringLiteral("Descricao")).asString(), QStringLiteral("Fundação"));
    EXPECT_EQ(endereco->fieldByName(QStringLiteral("Cep")).asString(), QStringLiteral("01000-000"));

    // Only the missing street is filled in; the other values are still in the datasets. One row in
    // each table shows that the second Gravar neither loses nor doubles anything.
    endereco->fieldByName(QStringLiteral("Rua")).setValue(QStringLiteral("Rua A"));
    e->Gravar();
    for (const char *tabela : {"Frente", "EtapaExemplo", "Endereco"})
        EXPECT_EQ(Contar(QString::fromLatin1(tabela)), 1) << tabela;
}

TEST_F(ProcedimentosVinculados, ValidacaoSQLRegistradaSegueOContratoDeChamada)
{
    RegistrarProcedimentoDeTeste(QStringLiteral("ValidarFrenteRegistrada"));
    // Fonte stays empty: what runs is the procedure registered above, found by name, so the two
    // names have to be equal.
    Rotina(21, QStringLiteral("ValidarFrenteRegistrada"), QStringLiteral("SQL"), QStringLiteral("Validação"), QStringLiteral("Frente"));
    Vincular(21, QStringLiteral("Frente"), QStringLiteral("Nome"));
    Vincular(21, QStringLiteral("Frente"), QStringLiteral("Total"), QStringLiteral("Saída"));
    auto e = Abrir();
    TProcVincChamadaSQL &c = ProcVincChamadaSQL();

    // "E" refuses the post with its message and the procedure.
    c.saidas = {{QStringLiteral("@@tipoMsg"), QStringLiteral("E")}, {QStringLiteral("@@msg"), QStringLiteral("Frente repetida")}};
    Campo("Nome").setValue(QStringLiteral("Ponte"));
    const QString erro = MensagemDe([&] { frente->post(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Frente repetida\r\n\r\nProcedimento: ValidarFrenteRegistrada"))) << erro.toStdString();
    // The post sets off a validation, not a change of one field, so the message names no field
    // and, as checked below, no "campo" input is passed.
    EXPECT_FALSE(erro.contains(QStringLiteral("Campo: ")));
    EXPECT_EQ(frente->state(), db::DatasetState::Insert);
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
    // A new row has no key; the bound field comes by its parameter name.
    EXPECT_TRUE(c.entradas.contains(QStringLiteral("id")));
    // The check for the key's presence is needed beside this one, because value() also gives a
    // null QVariant for a key that is missing.
    EXPECT_TRUE(c.entradas.value(QStringLiteral("id")).isNull());
    EXPECT_EQ(c.entradas.value(QStringLiteral("NomeEmFrente")).toString(), QStringLiteral("Ponte"));
    EXPECT_FALSE(c.entradas.contains(QStringLiteral("campo")));

    // "A" warns and the post goes on; the "Saída" binding writes its field back.
    presenter.shown.clear();
    c.saidas = {{QStringLiteral("@@tipoMsg"), QStringLiteral("A")},
                {QStringLiteral("@@msg"), QStringLiteral("Frente sem etapas")},
                {QStringLiteral("@@TotalEmFrente"), 42.5}};
    // The row is still in Insert after the refusal, so this saves it. The test never sets Total,
    // so 42.5 in the table can only come from the output, written back before the row was stored.
    frente->post();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Frente sem etapas"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("Frente where Total = 42.5")), 1);

    // An existing row passes its key.
    const int chave = Campo("idFrente").asInteger();
    // Without @@tipoMsg and @@msg the procedure has nothing to report and the post goes through.
    c.saidas = {{QStringLiteral("@@TotalEmFrente"), 42.5}};
    frente->edit();
    Campo("Nome").setValue(QStringLiteral("Ponte Nova"));
    frente->post();
    EXPECT_EQ(c.entradas.value(QStringLiteral("id")).toInt(), chave);
    // One call for each of the three posts, the refused, the warned and the edited one, although
    // the procedure has two bindings.
    EXPECT_EQ(c.vezes, 3);
}

TEST_F(ProcedimentosVinculados, CalculoEPropagacaoSQLDevolvemCamposSemTocarNumValorIgual)
{
    RegistrarProcedimentoDeTeste(QStringLiteral("CalcularFrenteRegistrada"));
    RegistrarProcedimentoDeTeste(QStringLiteral("PropagarFrenteRegistrada"));
    Rotina(22, QStringLiteral("CalcularFrenteRegistrada"), QStringLiteral("SQL"), QStringLiteral("Cálculo"), QStringLiteral("Frente"));
    Vincular(22, QStringLiteral("Frente"), QStringLiteral("Nome"));
    // A "Saída" binding does two things for a calculation: it takes the result back into Apelido,
    // and a change of Apelido runs the calculation too.
    Vincular(22, QStringLiteral("Frente"), QStringLiteral("Apelido"), QStringLiteral("Saída"));
    Rotina(23, QStringLiteral("PropagarFrenteRegistrada"), QStringLiteral("SQL"), QStringLiteral("Propagação"), QStringLiteral("Frente"));
    Vincular(23, QStringLiteral("Frente"), QStringLiteral("Apelido"), QStringLiteral("Saída"));
    auto e = Abrir();
    TProcVincChamadaSQL &c = ProcVincChamadaSQL();

    // The value given back changes a field the procedure is bound to, which runs it once more;
    // that run gives back the same value, which touches nothing, and the chain ends.
    c.saidas = {{QStringLiteral("marcar"), true}};
    Campo("Nome").setValue(QStringLiteral("Ponte"));
    EXPECT_EQ(Campo("Apelido").asString(), QStringLiteral("<Ponte>"));
    // campo names the field that changed, first Nome and then Apelido. The mark is built from
    // Nome, which stays "Ponte", so the second run gives "<Ponte>" again and not "<<Ponte>>".
    EXPECT_EQ(c.campos, (QStringList{QStringLiteral("NomeEmFrente"), QStringLiteral("ApelidoEmFrente")}));
    EXPECT_EQ(c.vezes, 2);

    // After the post, the propagation gives back what the field holds: the row stays as saved.
    c.saidas = {{QStringLiteral("@@ApelidoEmFrente"), QStringLiteral("<Ponte>")}};
    frente->post();
    // Two calls of the calculation plus one of the propagation: the post did not run the
    // calculation again.
    EXPECT_EQ(c.vezes, 3);
    EXPECT_EQ(frente->state(), db::DatasetState::Browse);
    // A different value puts the row in edit with it.
    frente->edit();
    // saidas still holds "<Ponte>", so this post ends in Browse as well. The value that differs is
    // the null assigned next.
    frente->post();
    EXPECT_EQ(frente->state(), db::DatasetState::Browse);
    c.saidas = {{QStringLiteral("@@ApelidoEmFrente"), QVariant()}};
    frente->edit();
    frente->post();
    // Null differs from "<Ponte>", so it is written after the post, which takes an edit. Nothing
    // posts that edit, so the row is left open with the change pending.
    EXPECT_EQ(frente->state(), db::DatasetState::Edit);
    EXPECT_TRUE(Campo("Apelido").isNull());
}

// A customised record window of Frente with a box for the name.
class TEdicaoFrenteComNome : public testes_custom::TEdicaoFrente {
public:
    // rotina is the idPrgAgr of the window's own routine row, so a test has to insert that row
    // before it makes the window.
    explicit TEdicaoFrenteComNome(int rotina) : TEdicaoFrente(rotina, QStringLiteral("EdicaoFrente"), 0)
    {
        edNome = new TDBEdicao(this, QStringLiteral("edNome"), &dtsTabelaEdicao, QStringLiteral("Nome"));
        AreaCliente()->addWidget(edNome);
        // Takes the box itself, so it has to come after edNome is created.
        Iniciar({edNome});
    }
    TDBEdicao *edNome = nullptr;
};

TEST_F(ProcedimentosVinculados, JanelaDeRegistroCalculaAoDigitarEValidaAoGravar)
{
    // The window's own row, of type "Tela" and with no table; its id 5 is what the constructor
    // below receives.
    Rotina(5, QStringLiteral("EdicaoFrente"), QStringLiteral("VCL"), QStringLiteral("Tela"), QString());
    // In a record window the script reaches the row as TabelaEdicao, where the entity tests use
    // Tabela.
    Rotina(30, QStringLiteral("ApelidoDaFrente"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"),
           QStringLiteral("begin\n"
                          "  TabelaEdicao.FieldByName('Apelido').AsString := '<' + TabelaEdicao.FieldByName('Nome').AsString + '>';\n"
                          "end;"));
    Vincular(30, QStringLiteral("Frente"), QStringLiteral("Nome"));
    Rotina(31, QStringLiteral("NomeDaFrente"), QStringLiteral("Pascal"), QStringLiteral("Validação"), QStringLiteral("Frente"),
           QStringLiteral("begin\n"
                          "  if Length(TabelaEdicao.FieldByName('Nome').AsString) < 3 then\n"
                          "    raise Exception.Create('Nome curto demais');\n"
                          "end;"));
    TEdicaoFrenteComNome janela(5);
    janela.show();
    // Keyboard focus only moves within an active window, and the steps below depend on edNome
    // gaining and losing it.
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(janela.LibCamposAgregados);
    janela.btnIncluir->click();
    ASSERT_EQ(janela.TabelaEdicao.state(), db::DatasetState::Insert) << presenter.texts().join(u'\n').toStdString();

    janela.edNome->setFocus();
    QTest::keyClicks(janela.edNome, QStringLiteral("Po"));
    // Leaving the box and then running the events lets the typed text reach the field, and with it
    // the calculation, before Apelido is read.
    janela.edId->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janela.TabelaEdicao.fieldByName(QStringLiteral("Apelido")).asString(), QStringLiteral("<Po>"));

    QString mensagem;
    // "Po" has 2 characters and the script wants at least 3. The refusal comes back in mensagem
    // and not as an exception, so the caller has to look at the text.
    janela.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Nome curto demais"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Procedimento: 'NomeDaFrente' em pascal da entidade 'Frente'"))) << mensagem.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);

    janela.edNome->setFocus();
    QTest::keyClicks(janela.edNome, QStringLiteral("nte"));
    // "nte" completes the "Po" already in the box, and this time the focus stays there. The saved
    // Apelido, "<Ponte>", shows that the save first took in the pending text and ran the
    // calculation.
    janela.GravarRegistro(false, mensagem, nullptr, true);
    // A save that works leaves mensagem empty, even though it still held the earlier refusal.
    EXPECT_EQ(mensagem, QString());
    EXPECT_EQ(Contar(QStringLiteral("Frente where Nome = 'Ponte' and Apelido = '<Ponte>'")), 1);
}

// An SQL procedure this database cannot run refuses its entity while it takes part: by its
// Status on a window, by its debug flag for an entity with an engine of its own.
TEST_F(ProcedimentosVinculados, ProcedimentoSQLQueOBancoNaoExecutaRecusaAEntidadeEInativoNao)
{
    Rotina(5, QStringLiteral("EdicaoFrente"), QStringLiteral("VCL"), QStringLiteral("Tela"), QString());
    const QString recusa = QStringLiteral("O procedimento 'ValidarFrenteNoServidor' da entidade 'Frente' é escrito em SQL e este "
                                          "banco de dados não pode executá-lo; a entidade não pode ser editada sem ele");
    // Status and debug flag disagree in each row, so only the one that should decide can give the
    // expected result. A window with "Inativo" and "Sim" opens, while an entity with the same pair
    // is refused.
    const struct {
        bool naJanela;
        const char *status, *depuracao;
        bool recusada;
    } casos[] = {
        {true, "Ativo", "Não", true},
        {true, "Inativo", "Sim", false},
        {false, "Inativo", "Sim", true},
        {false, "Ativo", "Não", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.naJanela ? "janela " : "entidade ") + caso.status + " " + caso.depuracao);
        // Id 20 is used again in each case, so its old row has to go first. Routine 5 stays,
        // because the window needs it.
        Criar(QStringLiteral("DELETE FROM PrgAgrPar; DELETE FROM PrgAgr WHERE idPrgAgr = 20;"));
        // No procedure is registered under this name, which is what makes it one the database
        // cannot run. The debug flag goes through fromUtf8 because "Não" is not plain ASCII.
        Rotina(20, QStringLiteral("ValidarFrenteNoServidor"), QStringLiteral("SQL"), QStringLiteral("Validação"),
               QStringLiteral("Frente"), {}, QString::fromLatin1(caso.status), QString::fromUtf8(caso.depuracao));
        Vincular(20, QStringLiteral("Frente"), QStringLiteral("Nome"));
        if (caso.naJanela) {
            presenter.shown.clear();
            TEdicaoFrenteComNome janela(5);
            // The window is a local variable, so a close must not delete it.
            janela.setAttribute(Qt::WA_DeleteOnClose, false);
            janela.show();
            // The cast gives access to the entity and the hook of the concrete engine, and the
            // assertion guards the uses below.
            auto *motor = dynamic_cast<TLibCamposAgregados *>(janela.LibCamposAgregados);
            ASSERT_TRUE(motor);
            // A window reports the refusal through the presenter and still exists afterwards,
            // without its entity. The entity case below raises the same text as an exception.
            EXPECT_EQ(presenter.texts().join(u'\n').contains(recusa), caso.recusada) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(motor->ObjTabela() == nullptr, caso.recusada);
            // The hooks call the entity the engine keeps, and nothing once it is gone.
            EXPECT_EQ(bool(motor->ExecutarProcedimentosDaEntidade), !caso.recusada);
        } else {
            std::unique_ptr<TObjTabela> e(TObjTabela::CriarEntidade(QStringLiteral("Frente"), nullptr));
            // Creating the entity succeeds even with the procedure in place; the refusal comes
            // from Atualizar. An empty text means that nothing was raised.
            EXPECT_EQ(MensagemDe([&] { e->Atualizar(); }), caso.recusada ? recusa : QString());
        }
    }
}

}
