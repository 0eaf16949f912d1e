/*
 * Runs a Pascal routine stored in the PrgAgr table against a small window and checks what reaches
 * the window, its dataset and the caller. SetUp stores the routine and its helper units, names the
 * controls, loads program 1, registers the events and compiles; a test then fires an event by name
 * with a list of arguments, or evaluates an expression. Thrown errors are read through Erro,
 * displayed ones through the list mostradas, which the replaced displayer fills. The displayer,
 * the executor and the execution limits are not tied to one host object, so whatever replaces them
 * has to be undone before the next test.
 */
#include "Repositorio/script/CompiladorPascal.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/db/Field.h"
#include "platform/pascal/Interpreter.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/db/DataSource.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The expected messages quote positions in this text, such as 'linha 30, coluna 3' for the raise
// in AoExcluir, so adding or removing a line here shifts them. Chamadas, Guardado and Botao belong
// to the unit and keep their values from one event to the next, which the test of freed objects
// relies on. Desconhecido is undeclared on purpose: the unit still compiles, and the error comes
// when AoSelecionarGrdItens runs.
const char *const Rotina = R"(unit Paises;
uses Comum;
var Chamadas: integer; Guardado: TDataSet; Botao: TButton;
procedure AoCriar(Solicitante: string; Codigo: int);
begin
  Chamadas := Chamadas + 1;
  CadastroDePaises.WindowTitle := Solicitante + ' ' + IntToStr(Codigo) + ' ' + Saudacao;
end;
procedure AoAbandonarEdicao(var Cancelar: bool; var Gravar: bool);
begin
  Cancelar := True;
  Gravar := not Gravar;
end;
procedure AoMostrarRegistro(Entidade: TDataSet);
begin
  Guardado := Entidade;
  Entidade.Edit;
  Entidade.FieldByName('Nome').AsString := 'Brasil';
end;
procedure AposAlterarCampo(Campo: TField; NomeDoCampo: string);
begin
  if Campo.IsNull then raise Exception.Create('Campo nulo: ' + NomeDoCampo);
end;
procedure AoAplicar;
begin
  Abort;
end;
procedure AoExcluir;
begin
  raise Exception.Create('Não pode excluir');
end;
procedure AoClicarEmBtnGerar(Sender: TButton);
begin
  Botao := Sender;
  Sender.Text := 'Gerado';
end;
procedure AoDuploCliqueGrdItens(Sender: TObject);
begin
  Chamadas := Guardado.RecordCount;
end;
procedure AoColorirGrdItens(Sender: TObject);
begin
  Botao.Text := 'outra vez';
end;
procedure AoSelecionarGrdItens(Sender: TObject);
begin
  Chamadas := Desconhecido;
end;
procedure AoMontarRelatorio(Vsl: TObject);
begin
  while True do;
end;
procedure AoCriarRelatorio(Vsl: TObject);
var i: integer;
begin
  i := 0;
  while i >= 0 do i := i + 1;
end;
end.
)";

// The window owns the controls, and the host is created with the window as its owner, so the
// fixture deletes none of them itself. The grid of the events is a plain QLineEdit named grdItens,
// since they need just a named control.
class CompiladorPascalTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("create table Pais (idPais integer primary key, Nome varchar(60), Populacao integer)"));
        // Nome and Populacao start as null. The 'Campo nulo' error, the VarIsNull case and the
        // null numbers that read 0 depend on this row.
        Criar(QStringLiteral("insert into Pais values (1, null, null)"));
        db::Dataset ins(QStringLiteral("ins"));
        ins.setConnection(&ModuloDados->Empresa);
        ins.setSql(QStringLiteral("insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Status, Fonte) "
                                  "values (:id, :Nome, 'Pascal', 'Pascal', :Status, :Fonte)"));
        // One insert statement serves all the programs; a call replaces the four parameters and
        // executes it again.
        auto inserir = [&](int id, const char *nome, const char *status, const QString &fonte) {
            ins.paramByName(QStringLiteral("id")).setValue(id);
            ins.paramByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(nome));
            ins.paramByName(QStringLiteral("Status")).setValue(QString::fromUtf8(status));
            ins.paramByName(QStringLiteral("Fonte")).setValue(fonte);
            ins.execSQL();
        };
        inserir(1, "Paises", "Ativo", QString::fromUtf8(Rotina));
        // Two units are called Comum. The inactive one has the lower id and answers 'velha', so a
        // lookup that ignored Status and took the first would show up in the window title.
        inserir(2, "Comum", "Inativo", QStringLiteral("unit Comum; function Saudacao: string; begin Result := 'velha'; end; end."));
        inserir(3, "Comum", "Ativo", QStringLiteral("unit Comum; function Saudacao: string; begin Result := 'olá'; end; end."));
        inserir(4, "Globais", "Ativo", QStringLiteral("unit Globais; function Dobro(x: integer): integer; begin Result := x * 2; end; end."));
        // Globais and Outra both define Dobro with different factors, so the result tells which
        // unit answered: Dobro(21) is 42 from the first and would be 63 from the second. Triplo
        // exists just in an inactive unit.
        inserir(5, "Outra", "Ativo", QStringLiteral("unit Outra; function Dobro(x: integer): integer; begin Result := x * 3; end; end."));
        inserir(6, "Velha", "Inativo", QStringLiteral("unit Velha; function Triplo(x: integer): integer; begin Result := x * 3; end; end."));

        // Scripts write CadastroDePaises without the '_2'. The suffix is dropped when the name is
        // looked up, while the objectName property still returns it.
        janela.setObjectName(QStringLiteral("CadastroDePaises_2"));
        botao->setObjectName(QStringLiteral("btnGerar"));
        grade->setObjectName(QStringLiteral("grdItens"));
        // Memoria is one of the names kept from scripts, although the control itself is an
        // ordinary line edit like grade.
        memoria->setObjectName(QStringLiteral("Memoria"));
        senha->setObjectName(QStringLiteral("edtSenha"));
        // The password echo mode is what hides this box from scripts; its name follows the same
        // pattern as the others.
        senha->setEchoMode(QLineEdit::Password);
        senha->setText(QStringLiteral("segredo-digitado"));
        qryPais.setConnection(&ModuloDados->Empresa);
        qryPais.setSql(QStringLiteral("select * from Pais"));
        qryPais.open();

        compilador = new TCompiladorPascal(&janela);
        compilador->CarregarPrograma(1);
        // Makes the query reachable from scripts by its own name, as in
        // qryPais.FieldByName('idPais').
        compilador->AcrescentarDataSet(qryPais);
        const struct {
            const char *nome, *assinatura;
            QObject *controle;
        } eventos[] = {
            {"AoCriar", "Solicitante=String,Codigo=int", &janela},
            {"AoAbrir", "", &janela},
            {"AoMostrarRegistro", "Entidade=TDataSet", &janela},
            {"AposAlterarCampo", "Campo=TField,NomeDoCampo=String", &janela},
            {"AoAplicar", "", &janela},
            {"AoExcluir", "", &janela},
            {"AoAbandonarEdicao", "\"Cancelar=var bool\",\"Gravar=var bool\"", &janela},
            {"AoCriarRelatorio", "Vsl=TObject", &janela},
            {"AoMontarRelatorio", "Vsl=TObject", &janela},
            {"AoClicar", "Sender=TButton", botao},
            {"AoColorir", "Sender=TObject", grade},
            {"AoDuploClique", "Sender=TObject", grade},
            {"AoSelecionar", "Sender=TObject", grade},
        };
        // Window events keep their bare names, while a control's event is fired under a name that
        // includes the control: AoClicar on btnGerar becomes AoClicarEmBtnGerar, and AoColorir on
        // grdItens becomes AoColorirGrdItens. The signature lists Name=Type pairs, and the entries
        // containing a space, such as 'Cancelar=var bool', are wrapped in quotes.
        for (const auto &e : eventos)
            compilador->AcrescentarEvento(QString::fromUtf8(e.nome), QString::fromUtf8(e.assinatura), e.controle, QString());
        compilador->Compilar();
        // Records 'method:message' in place of showing anything. The lambda captures this, so it
        // must not stay installed after the fixture is gone; the previous displayer is kept for
        // TearDown.
        anterior = DefinirMostradorDeExcecao([this](QObject *, const std::exception &e, const QString &metodo,
                                                    const std::source_location &) {
            mostradas << metodo + u':' + MensagemDaExcecao(e);
        });
    }
    void TearDown() override
    {
        DefinirMostradorDeExcecao(std::move(anterior));
        // DefinirLimites changes limits that outlive the host, so the tests that lower or disable
        // them would otherwise affect the ones that follow.
        TCompiladorPascal::RecarregarLimites();
        qryPais.close();
        ModuloConectado::TearDown();
    }

    // Turns the outcome of f into text that can be compared: empty when nothing was thrown,
    // '<Abort>' for a silent abort, else the message. EAbort is caught first so that it gets its
    // own mark. A thrown value that is not a std::exception, such as an int, passes through.
    QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EAbort &) {
            return QStringLiteral("<Abort>");
        } catch (const std::exception &e) {
            return MensagemDaExcecao(e);
        }
        return {};
    }
    // Arguments for the events whose single parameter is a TObject that the routine never reads;
    // the window serves as the object.
    QVariantList Sem() { return {QVariant::fromValue<QObject *>(&janela)}; }

    QDialog janela;
    QPushButton *botao = new QPushButton(&janela);
    QLineEdit *grade = new QLineEdit(&janela);
    QLineEdit *memoria = new QLineEdit(&janela);
    QLineEdit *senha = new QLineEdit(&janela);
    db::Dataset qryPais{QStringLiteral("qryPais")};
    TCompiladorPascal *compilador = nullptr;
    TMostradorDeExcecao anterior;
    QStringList mostradas;
};

TEST_F(CompiladorPascalTest, EventosRodamNoInterpretador)
{
    // Arguments go by position. The title is built from both of them and from Saudacao of the used
    // unit: 'mniPaises' + ' ' + '7' + ' ' + 'olá'.
    QVariantList criar{QStringLiteral("mniPaises"), 7};
    EXPECT_TRUE(compilador->ExecutarEvento(QStringLiteral("AoCriar"), &criar, false));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("mniPaises 7 olá")) << "the active unit of that name is used";

    // The routine sets Cancelar to True and negates Gravar. Starting from false, Gravar ends true,
    // which takes both the value passed in and the value written back.
    QVariantList abandonar{false, false};
    EXPECT_TRUE(compilador->ExecutarEvento(QStringLiteral("AoAbandonarEdicao"), &abandonar, false));
    EXPECT_EQ(abandonar, (QVariantList{true, true})) << "var parameters come back";

    QVariantList clicar{QVariant::fromValue<QObject *>(botao)};
    EXPECT_TRUE(compilador->ExecutarEvento(QStringLiteral("AoClicarEmBtnGerar"), &clicar, false));
    EXPECT_EQ(botao->text(), QStringLiteral("Gerado"));

    // Controls travel in the variant as QObject pointers, datasets and fields as void pointers.
    // The routine edits the row without posting it, and the new value can be read at once because
    // it is the same dataset object.
    QVariantList mostrar{QVariant::fromValue(static_cast<void *>(&qryPais))};
    EXPECT_TRUE(compilador->ExecutarEvento(QStringLiteral("AoMostrarRegistro"), &mostrar, false));
    EXPECT_EQ(qryPais.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Brasil"));

    // Registered without a procedure: not handled. Never registered: the located error.
    EXPECT_FALSE(compilador->ExecutarEvento(QStringLiteral("AoAbrir"), nullptr, false));
    // An unknown name throws, while a registered event without a procedure returns false. A caller
    // can therefore tell a mistyped event from one the routine does not handle.
    EXPECT_EQ(Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoNada"), nullptr, false); }),
              QStringLiteral("Evento 'AoNada' não definido para a unit 'Paises'"));
    EXPECT_EQ(Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoClicar"), nullptr, false); }),
              QStringLiteral("Evento 'AoClicar' não definido para a unit 'Paises'"))
        << "a button's event goes by its full name";
    QVariantList curto;
    EXPECT_NE(Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoCriar"), &curto, false); }), QString())
        << "an argument array must hold every parameter";
    // With the last argument false, errors go to the caller and never to the displayer, so the
    // list is still empty after the failed calls above.
    EXPECT_TRUE(mostradas.isEmpty()) << mostradas.join(u'\n').toStdString();
}

TEST_F(CompiladorPascalTest, ErrosDosEventos)
{
    db::Field &nome = qryPais.fieldByName(QStringLiteral("Nome"));
    // The field points at the null Nome of the single row, which makes the routine raise its own
    // 'Campo nulo' message.
    QVariantList campo{QVariant::fromValue(static_cast<void *>(&nome)), QStringLiteral("Nome")};
    QVariantList sem = Sem();
    struct Caso {
        const char *evento;
        QVariantList *argumentos;
        const char *mensagem; // raised with the flag off; with it on, shown (empty: nothing shown)
    };
    // The positions are those of the statement or name that failed inside the unit: the raise in
    // AposAlterarCampo stands after 'if Campo.IsNull then', hence column 24. Abort carries no
    // message and no position.
    const Caso casos[] = {
        {"AoAplicar", nullptr, "<Abort>"},
        {"AoExcluir", nullptr, "Não pode excluir (unit 'Paises', linha 30, coluna 3)"},
        {"AposAlterarCampo", &campo, "Campo nulo: Nome (unit 'Paises', linha 22, coluna 24)"},
        {"AoSelecionarGrdItens", &sem, "Identificador não declarado: 'Desconhecido' (unit 'Paises', linha 47, coluna 15)"},
    };
    // Each event runs twice. With the flag off the error must be thrown; with it on, the call must
    // return true, since the event was handled even though it failed, and the message goes to the
    // displayer.
    for (const Caso &k : casos) {
        const QString evento = QString::fromUtf8(k.evento);
        EXPECT_EQ(Erro([&] { compilador->ExecutarEvento(evento, k.argumentos, false); }).toStdString(), k.mensagem)
            << k.evento;
        // Leaves in the list just what this event shows, so the comparison below is exact.
        mostradas.clear();
        EXPECT_TRUE(compilador->ExecutarEvento(evento, k.argumentos, true)) << k.evento;
        // An abort is a quiet way out of the routine: it shows nothing. Any other error is shown
        // with the name of the method that reported it in front.
        const QString esperado = evento == u"AoAplicar"
            ? QString()
            : QStringLiteral("TCompiladorPascal::ExecutarEvento:") + QString::fromUtf8(k.mensagem);
        EXPECT_EQ(mostradas.join(u'\n').toStdString(), esperado.toStdString()) << k.evento;
    }
}

TEST_F(CompiladorPascalTest, VariaveisDoDataSetSaoCopias)
{
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    // The alias has spaces and accents to exercise the making of identifiers. Prefix 'Pais ' and
    // column 'Código do País' give PaisCodigodoPais: the blanks go, and the accented letters lose
    // their accents.
    q.setSql(QStringLiteral("select idPais as \"Código do País\", Populacao from Pais"));
    q.open();
    compilador->DefinirVariaveisDoDataSet(q, QStringLiteral("Pais "));
    QStringList nomes;
    compilador->ListarVariaveis(nomes);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("PaisCodigodoPais"), QStringLiteral("PaisPopulacao")}));
    // Closing the query before evaluating proves that the variables do not read from it any more.
    // The sum is 1 for idPais plus 0 for the null Populacao.
    q.close();
    EXPECT_EQ(compilador->AvaliarExpressao(QStringLiteral("PaisCodigodoPais + PaisPopulacao")), QVariant(1))
        << "a copy of the values, a null number reading 0";
}

TEST_F(CompiladorPascalTest, UnitsGlobais)
{
    // Paises does not list Globais or Outra in its uses clause; the expression finds Dobro because
    // active units are searched as well.
    EXPECT_EQ(compilador->AvaliarExpressao(QStringLiteral("Dobro(21)")), QVariant(42)) << "the unit read first answers";
    EXPECT_EQ(compilador->AvaliarExpressao(QStringLiteral("Saudacao")), QVariant(QStringLiteral("olá")));
    EXPECT_TRUE(Erro([&] { compilador->AvaliarExpressao(QStringLiteral("Triplo(1)")); })
                    .startsWith(QStringLiteral("Identificador não declarado: 'Triplo'")))
        << "an inactive unit is not global";
}

TEST_F(CompiladorPascalTest, ErroQueNaoEhDoProgramaVemComOEvento)
{
    // The failures are raised in place of the interpreter, so no routine position can be involved.
    struct Caso {
        std::function<void()> falha;
        const char *mensagem;
    };
    // A foreign exception, even a bare int that Erro could not catch, has to come out as a message
    // naming the event and the unit, without its raw text 'vector'. An EErro already speaks to the
    // user and keeps its own message.
    const Caso casos[] = {
        {[] { throw std::out_of_range("vector"); }, "Erro indefinido ocorreu no evento 'AoAbrir' da unit 'Paises'"},
        {[] { throw 42; }, "Erro indefinido ocorreu no evento 'AoAbrir' da unit 'Paises'"},
        {[] { throw EErro(QStringLiteral("Sem saldo")); }, "Sem saldo"},
    };
    for (const Caso &k : casos) {
        // DefinirExecutor returns the executor it replaces. AoAbrir is registered but has no
        // procedure, so the failure can come just from this replacement.
        auto antes = TCompiladorPascal::DefinirExecutor([&](TCompiladorPascal &, const QString &, QVariantList *) -> bool {
            k.falha();
            return true;
        });
        EXPECT_EQ(Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoAbrir"), nullptr, false); }).toStdString(),
                  k.mensagem);
        // The lambda refers to the case of this turn of the loop, so the former executor goes back
        // before the next case.
        TCompiladorPascal::DefinirExecutor(std::move(antes));
    }
}

TEST_F(CompiladorPascalTest, ObjetoLiberadoLevantaErro)
{
    QVariantList mostrar{QVariant::fromValue(static_cast<void *>(&qryPais))};
    // AoMostrarRegistro stores the dataset in the unit variable Guardado. The C++ object qryPais
    // stays alive and open; what expires is the routine's right to reach it once the call ends.
    compilador->ExecutarEvento(QStringLiteral("AoMostrarRegistro"), &mostrar, false);
    // The dataset handed to an event lives as long as that call.
    EXPECT_TRUE(Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoDuploCliqueGrdItens"), &mostrar, false); })
                    .startsWith(QStringLiteral("Objeto já foi liberado")));
    QVariantList clicar{QVariant::fromValue<QObject *>(botao)};
    compilador->ExecutarEvento(QStringLiteral("AoClicarEmBtnGerar"), &clicar, false);
    // Qt removes a deleted child from its parent, so the window does not delete the button again.
    // The unit variable Botao still refers to it, and using it must give an error and not touch
    // freed memory.
    delete botao;
    EXPECT_TRUE(Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoColorirGrdItens"), &mostrar, false); })
                    .startsWith(QStringLiteral("Objeto já foi liberado")));
}

TEST_F(CompiladorPascalTest, NomesDaJanela)
{
    db::Field &nome = qryPais.fieldByName(QStringLiteral("Nome"));
    db::Field &populacao = qryPais.fieldByName(QStringLiteral("Populacao"));
    // This variable is tied to the field: reading gives the field's value, and assigning writes to
    // the dataset. The extra true for Populacao makes that one read-only.
    compilador->DefinirVariavelDoCampo(QStringLiteral("NomeDoPais"), nome);
    compilador->DefinirVariavelDoCampo(QStringLiteral("Populacao"), populacao, true);
    // A null value with a declared Integer type reads 0, as a null integer field does.
    compilador->DefinirVariavel(QStringLiteral("Quantidade"), QVariant(), db::FieldType::Integer);
    compilador->DefinirVariavel(QStringLiteral("btnGerar"), 5);
    compilador->DefinirVariavel(QStringLiteral("BTNGERAR"), 6); // hidden by the first
    struct Caso {
        const char *expressao;
        QVariant valor; // invalid: an error starting with `erro`
        const char *erro = "";
    };
    // The cases share one host and run in order, so VarIsNull(NomeDoPais) has to come before the
    // case that assigns 'Chile'. A text may be a plain expression or a begin..end block that
    // leaves its value in Result. Names ignore case: GrdItens finds grdItens.
    const Caso casos[] = {
        {"Populacao", 0},                        // a null integer field reads 0
        {"VarIsNull(NomeDoPais)", true},         // a null text reads null
        {"Quantidade", 0},
        {"btnGerar", 5},                         // a variable beats a component
        {"CadastroDePaises.objectName", QStringLiteral("CadastroDePaises_2")},
        {"GrdItens.objectName", QStringLiteral("grdItens")},
        {"qryPais.FieldByName('idPais').AsInteger", 1},
        // "Caption": the text of a control that has one, else the window's title
        {"begin GrdItens.Caption := 'itens'; Result := GrdItens.Text; end.", QStringLiteral("itens")},
        {"begin CadastroDePaises.Caption := 'Países'; Result := CadastroDePaises.WindowTitle; end.", QStringLiteral("Países")},
        {"begin NomeDoPais := 'Chile'; Result := NomeDoPais; end.", QStringLiteral("Chile")},
        {"begin Populacao := 3; end.", {}, "A variável 'Populacao' é só para leitura"},
        {"Memoria.Text", {}, "Identificador não declarado: 'Memoria'"},
        {"CompiladorPascal.objectName", {}, "Identificador não declarado: 'CompiladorPascal'"},
        // a masked box holds a secret being typed: not reached by name nor through the window
        {"edtSenha.Text", {}, "Identificador não declarado: 'edtSenha'"},
        {"CadastroDePaises.edtSenha.Text", {}, "Propriedade ou método desconhecido: 'edtSenha'"},
    };
    for (const Caso &k : casos) {
        const QString texto = QString::fromUtf8(k.expressao);
        // A valid value means the text must evaluate without error; checking the error first puts
        // its message in the failure output. An invalid value selects the error branch, which
        // compares just the start because a position may follow.
        if (k.valor.isValid()) {
            QVariant v;
            EXPECT_EQ(Erro([&] { v = compilador->AvaliarExpressao(texto); }), QString()) << k.expressao;
            EXPECT_EQ(v, k.valor) << k.expressao;
        } else {
            const QString m = Erro([&] { compilador->AvaliarExpressao(texto); });
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(k.erro))) << k.expressao << ": " << m.toStdString();
        }
    }
    // The edit comes from the case that assigned 'Chile' to NomeDoPais. The other variable bound
    // to this dataset refused its assignment.
    EXPECT_EQ(qryPais.state(), db::DatasetState::Edit) << "writing a bound variable edits its dataset";
    EXPECT_TRUE(compilador->ExisteFuncao(QStringLiteral("AoCriar"))) << "the routine's program is untouched";

    QStringList nomes;
    compilador->ListarNomesDisponiveis(nomes);
    EXPECT_FALSE(nomes.contains(QStringLiteral("Memoria")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("CompiladorPascal")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("edtSenha")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("grdItens")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("qryPais")));
    // A name is refused also when a reserved word is just a part of it, as in
    // MeuCompiladorPascal2, and when it is blank.
    for (const char *n : {"Memoria", "dtsTabela", "MeuCompiladorPascal2", "LibCamposAgregados1", " "}) {
        EXPECT_FALSE(TCompiladorPascal::NomeDisponivelParaScript(QString::fromUtf8(n))) << n;
    }
    // This check distinguishes case: 'Memoria' is refused and 'memoria' accepted, although
    // identifiers inside a script ignore case.
    EXPECT_TRUE(TCompiladorPascal::NomeDisponivelParaScript(QStringLiteral("memoria")));
}

TEST_F(CompiladorPascalTest, LimitesParamOEventoEAJanelaContinua)
{
    pascal::Limits l;
    // AoMontarRelatorio loops forever on an empty statement, so the step limit is what ends it.
    // The message must name the routine and the line of the loop.
    l.maxSteps = 200'000;
    l.checkEvery = 1000;
    TCompiladorPascal::DefinirLimites(l);
    QVariantList vsl = Sem();
    const QString passos = Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoMontarRelatorio"), &vsl, false); });
    EXPECT_TRUE(passos.contains(QStringLiteral("AoMontarRelatorio")) && passos.contains(QStringLiteral("linha 51")))
        << passos.toStdString();

    // Esc stops a loop that no step limit would stop soon; the keys it swallowed go nowhere.
    l.maxSteps = 0;
    // Kept as a fallback, so that the test still ends if the key is never noticed; the message
    // checked below is the one for the user's interruption, not for a limit.
    l.maxMillis = 20'000;
    TCompiladorPascal::DefinirLimites(l);
    // The key is queued, not delivered, and waits until the running routine looks at pending
    // events. Qt takes ownership of the posted event, so it has to be allocated with new.
    QApplication::postEvent(&janela, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    const QString esc = Erro([&] { compilador->ExecutarEvento(QStringLiteral("AoCriarRelatorio"), &vsl, false); });
    EXPECT_TRUE(esc.startsWith(QStringLiteral("Execução interrompida pelo usuário na rotina 'AoCriarRelatorio'")))
        << esc.toStdString();

    // An interrupted routine must leave the host usable: the next event runs as usual under the
    // same limits.
    QVariantList clicar{QVariant::fromValue<QObject *>(botao)};
    EXPECT_TRUE(compilador->ExecutarEvento(QStringLiteral("AoClicarEmBtnGerar"), &clicar, false));
    EXPECT_EQ(botao->text(), QStringLiteral("Gerado"));
}

TEST_F(CompiladorPascalTest, SelectedIndexEscolheAColunaDaGrade)
{
    db::DataSource fonte(&qryPais);
    auto *valores = new ui::DatasetGrid(&janela);
    valores->setObjectName(QStringLiteral("grdValores"));
    valores->setDataSource(&fonte);
    // The columns are idPais, Nome and Populacao, so the valid indexes are 0 to 2. The cases below
    // depend on this count.
    ASSERT_EQ(valores->model()->columnCount(), 3);
    // The assignment stands on the second line of the small program, which is why errors must say
    // 'linha 2'. The value is pasted in as source text, so it may be a number, a quoted string or
    // even a further statement.
    auto atribuir = [&](const QString &valor) {
        compilador->DefinirFonte(QStringLiteral("begin\n  grdValores.SelectedIndex := %1;\nend.").arg(valor));
        return Erro([&] { compilador->ExecutarProgramaPrincipal(); });
    };
    EXPECT_EQ(atribuir(QStringLiteral("2")), QString());
    EXPECT_EQ(valores->selectedIndex(), 2);
    ASSERT_TRUE(valores->selectedField());
    EXPECT_EQ(valores->selectedField()->fieldName(), QStringLiteral("Populacao"));
    EXPECT_EQ(atribuir(QStringLiteral("'1'")), QString()) << "the value as an integer";
    EXPECT_EQ(valores->selectedField()->fieldName(), QStringLiteral("Nome"));

    const QString prefixo = QStringLiteral("Erro na atribuição de 'SelectedIndex' em 'grdValores': ");
    // 3 is the first index past the end, -1 is below the start, and 'x' is no integer. Column 1
    // was selected by the assignment of '1' above and must survive all three.
    for (const QString &fora : {QStringLiteral("3"), QStringLiteral("-1"), QStringLiteral("'x'")}) {
        const QString m = atribuir(fora);
        EXPECT_TRUE(m.contains(prefixo)) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("linha 2"))) << m.toStdString();
        EXPECT_EQ(valores->selectedIndex(), 1) << "a refused column leaves the one selected";
    }
    EXPECT_TRUE(atribuir(QStringLiteral("3")).contains(prefixo + QStringLiteral("Índice de coluna fora dos limites: 3 (a grade tem 3)")));
    // Any other property of the grid goes on through the control's own properties.
    EXPECT_TRUE(atribuir(QStringLiteral("1; grdValores.Desconhecida := 1"))
                    .contains(QStringLiteral("Propriedade desconhecida ou só para leitura: 'Desconhecida'")));
}

TEST_F(CompiladorPascalTest, RecursaoSemLimiteDeChamadasParaNaPilhaEAJanelaContinua)
{
    // 0 nested calls is no count at all: the stack left still stops the routine
    pascal::Limits l;
    l.maxDepth = 0;
    l.maxSteps = 0;
    TCompiladorPascal::DefinirLimites(l);
    QString expressao = QStringLiteral("F(n - 1)");
    // Wraps the recursive call in 95 nested additions, '(0 + (0 + ... F(n - 1)))', so that every
    // level of F takes far more stack than a bare call would. The starting value of 100000000 is
    // too large for the recursion to reach its end first.
    for (int i = 0; i < 95; ++i)
        expressao = QStringLiteral("(0 + ") + expressao + u')';
    compilador->DefinirFonte(QStringLiteral("function F(n: integer): integer;\n"
                                            "begin if n = 0 then Result := 0 else Result := %1; end;\n"
                                            "begin F(100000000); end.")
                                 .arg(expressao));
    const QString m = Erro([&] { compilador->ExecutarProgramaPrincipal(); });
    // The text checked starts after the number of calls, since that number depends on how much
    // stack was left.
    EXPECT_TRUE(m.contains(QStringLiteral(" chamadas aninhadas excedido na rotina 'F', linha 2"))) << m.toStdString();

    // Puts the stored routine back after DefinirFonte replaced it. The events registered in SetUp
    // survive a change of source and need no new registration.
    compilador->CarregarPrograma(1);
    compilador->Compilar();
    QVariantList clicar{QVariant::fromValue<QObject *>(botao)};
    EXPECT_TRUE(compilador->ExecutarEvento(QStringLiteral("AoClicarEmBtnGerar"), &clicar, false));
    EXPECT_EQ(botao->text(), QStringLiteral("Gerado"));
}

TEST_F(CompiladorPascalTest, Fonte)
{
    EXPECT_EQ(compilador->ObterIdPrgAgr(), 1);
    EXPECT_TRUE(compilador->FonteEhUnit());
    // A source of blanks counts as empty: it compiles without error and handles no event. AoCriar
    // is still registered, so it returns false, even with no argument list.
    compilador->DefinirFonte(QStringLiteral("  \n\t "));
    EXPECT_TRUE(compilador->FonteVazia());
    EXPECT_NO_THROW(compilador->Compilar());
    EXPECT_FALSE(compilador->ExecutarEvento(QStringLiteral("AoCriar"), nullptr, false));
    // Leading blanks and the case of the word do not matter when a unit is recognised.
    compilador->DefinirFonte(QStringLiteral("  uNiT X; end."));
    EXPECT_TRUE(compilador->FonteEhUnit());
    // The with statement is not accepted, and the refusal comes from Compilar with its line,
    // before anything runs.
    compilador->DefinirFonte(QStringLiteral("begin with X do; end."));
    const QString m = Erro([&] { compilador->Compilar(); });
    EXPECT_TRUE(m.contains(QStringLiteral("linha 1"))) << m.toStdString();
    // No program has id 99. Loading it throws nothing and leaves the source empty, so the earlier
    // text does not linger.
    compilador->CarregarPrograma(99);
    EXPECT_TRUE(compilador->FonteVazia());
}

} // namespace
