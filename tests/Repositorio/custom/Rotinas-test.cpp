// Routines of the customisation: the script text made from their rows, the events of the
// engine's controls, copies and deletions with all that belongs to them, the SQL objects the
// database can hold, and the parameter list of a routine started with parameters.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "Repositorio/custom/PastasDoRepositorio.h"
#include "Repositorio/custom/RotinasDoMotor.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/Evento.h"
#include "database/procedures/Numeracao.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"

#include <QScopeGuard>
#include <QAction>
#include <QDateTime>
#include <QFrame>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <functional>

namespace {

using testes_custom::Comando;
using testes_custom::Executar;
using testes_custom::MensagemDe;

// Line end used in every expected script. The tests also cut error texts at its first occurrence,
// so that they compare the message line alone and ignore whatever follows it.
const QString QuebraDoScript = QStringLiteral("\r\n");

// Gives the template lines from index `de` up to, but not including, `ate`, each followed by a
// line break, the last one too. A negative `ate` means up to the end. With lines a, b, c and `de`
// = 1 the result is "b\r\nc\r\n". The callers skip the first one or two lines because the built
// header stands in their place.
QString LinhasDoModelo(const QStringList &linhas, qsizetype de = 0, qsizetype ate = -1)
{
    QString texto;
    // `ate` is not checked against the size of the list, so a caller that passes it must keep it
    // within the list.
    for (qsizetype i = de; i < (ate < 0 ? linhas.size() : ate); ++i)
        texto += linhas[i] + QuebraDoScript;
    return texto;
}

// Base of the database tests here. Its helpers write a routine's rows and read results back as
// plain text or single values, so that a test can compare a whole state in one expectation.
class Rotinas : public ModuloConectado {
protected:
    // The connection of the base class comes first, then the numbering procedures, because copying
    // a report routine has to obtain a new report number.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        database::RegistrarProcedimentosDeNumeracao();
    }

    // Tells a null string from an empty one: the `{}` defaults of Rotina become an invalid
    // variant, which is stored as NULL, while an empty or blank text is stored as text. The tests
    // of a missing source depend on this difference.
    static QVariant Nulo(const QString &texto) { return texto.isNull() ? QVariant() : QVariant(texto); }

    // Writes one routine row, always out of debug mode, and returns its key. Only the row is made:
    // even with the status "Ativo", a SQL routine has no database object until
    // RecriarObjetoDaRotina or AlternarAtivacaoDaRotina is called for it.
    static int Rotina(const QString &nome, const QString &linguagem, const QString &tipo, const QString &fonte = {},
                      const QString &tabela = {}, const QString &parametros = {}, const QString &status = QStringLiteral("Ativo"),
                      const QVariant &pasta = {})
    {
        Comando(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Fonte, Tabela, Parametros, Status, Depuracao, fkLibAgr) "
                               "values (:Nome, :Linguagem, :Tipo, :Fonte, :Tabela, :Parametros, :Status, 'Não', :fkLibAgr)"),
                {{QStringLiteral("Nome"), nome},
                 {QStringLiteral("Linguagem"), linguagem},
                 {QStringLiteral("Tipo"), tipo},
                 {QStringLiteral("Fonte"), Nulo(fonte)},
                 {QStringLiteral("Tabela"), Nulo(tabela)},
                 {QStringLiteral("Parametros"), Nulo(parametros)},
                 {QStringLiteral("Status"), status},
                 {QStringLiteral("fkLibAgr"), pasta}},
                QStringLiteral("insPrgAgr"))
            ->execSQL();
        // The highest key is the row just written only while keys grow and nobody else inserts
        // into the same database between the two statements.
        return Valor(QStringLiteral("select max(idPrgAgr) from PrgAgr")).toInt();
    }
    // First column of the first row. A statement without rows gives an invalid variant, which
    // reads as null, 0 or an empty text, so a missing row and a NULL column look the same here.
    // Where that matters, the tests count rows instead.
    static QVariant Valor(const QString &tsql, const testes_custom::Valores &valores = {})
    {
        auto q = Comando(tsql, valores);
        q->open();
        return q->eof() ? QVariant() : q->field(0).value();
    }
    // The rows of a statement, each as its columns joined by "|".
    static QStringList Tabela(const QString &tsql, const testes_custom::Valores &valores = {})
    {
        // The rows come in the order of the statement, so a comparison of several rows needs an
        // "order by" to be stable.
        auto q = Comando(tsql, valores);
        q->open();
        QStringList linhas;
        for (q->first(); !q->eof(); q->next()) {
            QStringList colunas;
            // NULL gets a mark of its own; otherwise it would compare equal to an empty text.
            for (int i = 0; i < q->fieldCount(); ++i)
                colunas << (q->field(i).isNull() ? QStringLiteral("<null>") : q->field(i).asString());
            // Values are not escaped: a column that holds "|" itself would look like two columns
            // to a test that splits the line again.
            linhas << colunas.join(u'|');
        }
        return linhas;
    }
    // Opens a statement that has an `:id` parameter and hands over the dataset. The caller owns it
    // and must keep it alive while ConstruirScript works on the raw pointer. A change made to the
    // row later calls for opening it again.
    static std::unique_ptr<db::Dataset> Aberto(const QString &tsql, int id)
    {
        auto q = Comando(tsql, {{QStringLiteral("id"), id}}, QStringLiteral("qry"));
        q->open();
        return q;
    }
};

// ---------------------------------------------------------------------------------------------
// Script text

TEST_F(Rotinas, CabecalhosDosScriptsPorTipoDeRotina)
{
    // Bound fields of an entity's procedures, typed by their aggregated fields.
    Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
                         "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) VALUES ('Frente', 'Valor', 'N', 15, 2);"
                         "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) VALUES ('Frente', 'Total', 'N', 15, 2);"
                         "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) VALUES ('Frente', 'Cor', 'C', 10, 0);"));
    // The expected body is taken from the library's own template, so the cases below fix the
    // header and how many template lines it replaces, not the wording of the template.
    const QStringList &sp = TLibCamposAgregados::StoredProcedureBase();
    const QString id = QStringLiteral("@id integer, /* Chave do registro sendo editado, caso nulo indica uma inclusão */");
    const QString campo = QStringLiteral("@campo varchar(62), /* Nome do campo que está sendo alterado */");
    const QString msg = QStringLiteral("@@msg varchar(1000) output, /* Mensagem ao usuário */");
    // This line ends in a comma because table parameters follow it. When it is the last parameter
    // the comma has to go, which is why the first case spells the line out again without it.
    const QString tipoMsg = QStringLiteral("@@tipoMsg varchar(1) output, /* 'E' para erro ou 'A' para advertência */");
    const QString as = QStringLiteral("AS /*Não alterar o código até esta linha inclusive*/");
    // Two slashes and 77 hyphens, 79 characters in all; the line must match exactly, as the whole
    // script is compared.
    const QString hifens = QStringLiteral("//") + QString(77, u'-');

    // One script to build: the routine's columns, its table parameters, the full text expected,
    // and the names expected in the list that ConstruirScript fills through its last argument.
    // Strings left as `{}` are stored as NULL.
    struct Caso {
        const char *descricao;
        QString linguagem, tipo, nome, tabela, fonte;
        QStringList parametros; // "Campo~Tipo" of table Frente
        QString esperado;
        QStringList completar;
    };
    // The type of the routine chooses the header. In the second case the field Valor, N with 15
    // and 2, is an input and becomes "@ValorEmFrente decimal(15,2),", while Total is returned and
    // becomes "@@TotalEmFrente decimal(15,2) output". The list repeats both without comma or
    // "output". Cor, C with 10, becomes varchar(10). A stored source loses everything up to the
    // end of the marker's line, and the new header takes that place.
    const Caso casos[] = {
        {"a calculation without source nor table parameters", "SQL", "Cálculo", "Total", {}, {}, {},
         QStringLiteral("CREATE PROCEDURE dbo.[Total]") + QuebraDoScript + QuebraDoScript + id + QuebraDoScript + campo + QuebraDoScript + msg + QuebraDoScript +
             QStringLiteral("@@tipoMsg varchar(1) output /* 'E' para erro ou 'A' para advertência */") + QuebraDoScript + as + QuebraDoScript +
             LinhasDoModelo(sp, 2),
         {QStringLiteral("@id"), QStringLiteral("@campo"), QStringLiteral("@@msg"), QStringLiteral("@@tipoMsg")}},
        {"the same with two table parameters, the second returned", "SQL", "Cálculo", "Total", {}, {},
         {QStringLiteral("Valor~Entrada"), QStringLiteral("Total~Saída")},
         QStringLiteral("CREATE PROCEDURE dbo.[Total]") + QuebraDoScript + QuebraDoScript + id + QuebraDoScript + campo + QuebraDoScript + msg + QuebraDoScript + tipoMsg + QuebraDoScript +
             QStringLiteral("@ValorEmFrente decimal(15,2),") + QuebraDoScript + QStringLiteral("@@TotalEmFrente decimal(15,2) output") + QuebraDoScript +
             as + QuebraDoScript + LinhasDoModelo(sp, 2),
         {QStringLiteral("@id"), QStringLiteral("@campo"), QStringLiteral("@@msg"), QStringLiteral("@@tipoMsg"),
          QStringLiteral("@ValorEmFrente decimal(15,2)"), QStringLiteral("@@TotalEmFrente decimal(15,2)")}},
        {"a validation has no field name", "SQL", "Validação", "Confere", QStringLiteral("Frente"), {},
         {QStringLiteral("Cor~Entrada")},
         QStringLiteral("CREATE PROCEDURE dbo.[Confere]") + QuebraDoScript + QuebraDoScript + id + QuebraDoScript + msg + QuebraDoScript + tipoMsg + QuebraDoScript +
             QStringLiteral("@CorEmFrente varchar(10)") + QuebraDoScript + as + QuebraDoScript + LinhasDoModelo(sp, 2),
         {QStringLiteral("@id"), QStringLiteral("@@msg"), QStringLiteral("@@tipoMsg"), QStringLiteral("@CorEmFrente varchar(10)")}},
        {"a procedure without parameters: nothing to take a comma from", "SQL", "Procedimento", "Fechar", {}, {}, {},
         QStringLiteral("CREATE PROCEDURE dbo.[Fechar]") + QuebraDoScript + QuebraDoScript + as + QuebraDoScript + LinhasDoModelo(sp, 2), {}},
        {"a trigger names its table", "SQL", "Gatilho", "AudFrente", QStringLiteral("Frente"), {}, {},
         QStringLiteral("CREATE TRIGGER [AudFrente] ON [Frente]  /*Não alterar esta linha*/") + QuebraDoScript +
             LinhasDoModelo(TLibCamposAgregados::TriggerBase(), 1),
         {}},
        {"a function", "SQL", "Função", "Dobro", {}, {}, {},
         QStringLiteral("CREATE FUNCTION dbo.[Dobro] /*Não alterar esta linha*/") + QuebraDoScript +
             LinhasDoModelo(TLibCamposAgregados::FunctionBase(), 1),
         {}},
        {"a view keeps two header lines", "SQL", "Vista", "VFrentes", {}, {}, {},
         QStringLiteral("CREATE VIEW dbo.[VFrentes]") + QuebraDoScript + QStringLiteral("AS  /*Não alterar o código até esta linha inclusive*/") +
             QuebraDoScript + LinhasDoModelo(TLibCamposAgregados::ViewBase(), 2),
         {}},
        {"a support script has no header nor template", "SQL", "Apoio", "Carga", {}, QStringLiteral("select 1"), {},
         QStringLiteral("select 1"), {}},
        {"a unit renamed: only its first statement changes", "Pascal", "Pascal", "Novo", {},
         QStringLiteral("unit Velho;") + QuebraDoScript + QStringLiteral("function F: int; begin Result := 1; end;") + QuebraDoScript + QStringLiteral("end."),
         {}, QStringLiteral("Unit Novo;") + QuebraDoScript + QStringLiteral("function F: int; begin Result := 1; end;") + QuebraDoScript + QStringLiteral("end."),
         {}},
        {"a line break of one character belongs to the marker's line too", "Pascal", "Pascal", "Novo", {},
         QStringLiteral("unit Velho;\nbegin end."), {}, QStringLiteral("Unit Novo;") + QuebraDoScript + QStringLiteral("begin end."), {}},
        {"a marker that ends no line loses nothing after it", "Pascal", "Pascal", "Novo", {},
         QStringLiteral("unit Velho;begin end."), {}, QStringLiteral("Unit Novo;") + QuebraDoScript + QStringLiteral("begin end."), {}},
        {"an entity's Pascal procedure starts from its template, without header", "Pascal", "Cálculo", "Soma",
         QStringLiteral("Frente"), {}, {}, QStringLiteral("begin") + QuebraDoScript + QStringLiteral("end;") + QuebraDoScript, {}},
        {"a blank screen starts from the unit template", "VCL", "Tela", "Tela1", {}, QStringLiteral("  \r\n "), {},
         QStringLiteral("Unit Tela1;") + QuebraDoScript + hifens + QuebraDoScript + QStringLiteral("end.") + QuebraDoScript, {}},
        {"a report is a unit too", "VCL", "Relatório", "Rel", {}, {}, {},
         QStringLiteral("Unit Rel;") + QuebraDoScript + hifens + QuebraDoScript + QStringLiteral("end.") + QuebraDoScript, {}},
        {"a lookup screen keeps its source as it is", "VCL", "Consulta", "Cons", {}, QStringLiteral("unit X; end."), {},
         QStringLiteral("unit X; end."), {}},
        {"a removed marker leaves the old header below the new one", "SQL", "Procedimento", "Fechar", {},
         QStringLiteral("CREATE PROCEDURE dbo.[Velho] AS select 1"), {},
         QStringLiteral("CREATE PROCEDURE dbo.[Fechar]") + QuebraDoScript + QuebraDoScript + as + QuebraDoScript + QStringLiteral("CREATE PROCEDURE dbo.[Velho] AS select 1"),
         {}},
    };
    // No window is needed: building a script uses only the datasets and the text passed to it.
    TLibCamposAgregados motor(nullptr);
    for (const Caso &c : casos) {
        // The source goes into the row rather than into the call, so these cases cover the reading
        // of the Fonte column.
        const int rotina = Rotina(c.nome, c.linguagem, c.tipo, c.fonte, c.tabela);
        for (const QString &p : c.parametros)
            Executar(QStringLiteral("insert into PrgAgrPar (fkPrgAgr, Tabela, Campo, Tipo) values (:id, 'Frente', :campo, :tipo)"),
                     {{QStringLiteral("id"), rotina}, {QStringLiteral("campo"), p.section(u'~', 0, 0)},
                      {QStringLiteral("tipo"), p.section(u'~', 1, 1)}});
        auto linha = Aberto(QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), rotina);
        // Parameters are read by key, that is, in the order of their insertion, and the header
        // declares them in that same order.
        auto parametros = Aberto(QStringLiteral("select * from PrgAgrPar where fkPrgAgr=:id order by idPrgAgrPar"), rotina);
        // Declared inside the loop so that each case starts with an empty list and cannot inherit
        // names from the one before.
        QStringList completar;
        // An empty third argument makes the method take the source from the row, or the template
        // when that source is missing or blank. The rename check further down passes a text
        // instead.
        EXPECT_EQ(motor.ConstruirScript(linha.get(), parametros.get(), QString(), &completar), c.esperado) << c.descricao;
        EXPECT_EQ(completar, c.completar) << c.descricao;
        // One routine of a name per language: the next case may take the name again.
        Executar(QStringLiteral("delete from PrgAgrPar where fkPrgAgr=:id"), {{QStringLiteral("id"), rotina}});
        // The parameters were deleted first, so that no row is left pointing to a routine that is
        // gone.
        Executar(QStringLiteral("delete from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), rotina}});
    }

    // Built again after a rename, the user's part stays character for character.
    const int tela = Rotina(QStringLiteral("Pedido"), QStringLiteral("VCL"), QStringLiteral("Edição"));
    auto linha = Aberto(QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), tela);
    // The first build has no source and therefore yields the template; the declaration added after
    // it stands for what a user typed.
    const QString script = motor.ConstruirScript(linha.get(), nullptr, QString()) + QStringLiteral("var x: int;\r\n");
    Executar(QStringLiteral("update PrgAgr set Nome='Pedido2' where idPrgAgr=:id"), {{QStringLiteral("id"), tela}});
    // The dataset opened before still holds the name Pedido, so it is opened again to see the
    // rename.
    linha = Aberto(QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), tela);
    // The row's source is still NULL here, so the text passed in is what gets the new header.
    // Everything from the first line break on must be equal to the input, and only the words
    // before it become "Unit Pedido2;".
    EXPECT_EQ(motor.ConstruirScript(linha.get(), nullptr, script),
              QStringLiteral("Unit Pedido2;") + script.mid(script.indexOf(QuebraDoScript)));

    // A null row is refused with the invalid result message, which also names the method that
    // refused it. It must not end in an access through the null pointer.
    const QString semLinha = MensagemDe([&] { motor.ConstruirScript(nullptr, nullptr, QString()); });
    EXPECT_TRUE(semLinha.startsWith(QString::fromUtf8(MensagemResultadoInvalido))) << semLinha.toStdString();
    EXPECT_TRUE(semLinha.contains(QStringLiteral("TLibCamposAgregados::ConstruirScript"))) << semLinha.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Events of the engine's controls

class EventosDoMotor : public Rotinas {
protected:
    // Builds a small window the way the engine meets it. The order matters: the routine row must
    // exist before the compiler loads it, and the compiler and the engine must be attached before
    // the modifications add controls whose events lead to the routine.
    void SetUp() override
    {
        Rotinas::SetUp();
        idTela = Rotina(QStringLiteral("Tela1"), QStringLiteral("VCL"), QStringLiteral("Tela"));
        janela = std::make_unique<TJanela>(nullptr, false);
        // The window carries the name of its routine, Tela1.
        janela->setObjectName(QStringLiteral("Tela1"));
        janela->resize(600, 400);
        ui::manageLayout(janela.get());
        painel = new QFrame(ui::clientWidget(janela.get()));
        painel->setObjectName(QStringLiteral("pnDados"));
        ui::setAlign(painel, ui::Align::Client);
        janela->CompiladorPascal = new TCompiladorPascal(janela.get());
        // The routine was inserted without a source, so the compiler starts with an empty program;
        // the first test relies on that.
        janela->CompiladorPascal->CarregarPrograma(idTela);
        motor = new TLibCamposAgregados(janela.get());
        motor->Iniciar(janela.get());
        // The button and the grid are made by modifications, not by hand, because the engine's
        // events belong to controls it created itself. In "btImprimir~Imprimir" the part before
        // the tilde becomes the object name searched for below.
        TModificacoesDaTela m(*motor);
        m.AplicarModificacao(painel, QStringLiteral("Acrescentar painel"),
                             QStringLiteral("NovoPainel=pnBotoes,\"Botões=btImprimir~Imprimir\""));
        // "Grid=Sim" turns the new panel into a grid, which is then found under the panel's name.
        m.AplicarModificacao(painel, QStringLiteral("Acrescentar painel"),
                             QStringLiteral("NovoPainel=grdItens,Onde=Embaixo,Grid=Sim"));
        // findChild gives null when the modification made no such control, so the tests assert
        // both pointers before they use them.
        botao = janela->findChild<QPushButton *>(QStringLiteral("btImprimir"));
        grade = janela->findChild<ui::DatasetGrid *>(QStringLiteral("grdItens"));
    }
    // The executor and the code editor are static settings that outlive the test. They are put
    // back before the window is destroyed, as the recording function holds a pointer to this
    // fixture. The base closes down last.
    void TearDown() override
    {
        TCompiladorPascal::DefinirExecutor(anterior);
        DefinirEditorDeCodigoPascal(nullptr);
        janela.reset();
        Rotinas::TearDown();
    }
    // The interpreter replaced: the events fired, with their arguments.
    void Gravar(bool falhar = false)
    {
        // Setting an executor returns the one it replaces, which is kept for TearDown. A second
        // call without restoring first would keep the recorder itself as the previous one.
        anterior = TCompiladorPascal::DefinirExecutor([this, falhar](TCompiladorPascal &, const QString &evento, QVariantList *a) {
            // Noted before the possible exception, so that an event whose script fails still
            // counts as fired.
            disparados << evento;
            // Only the arguments of the latest event are kept. An event fired without a list
            // leaves an empty one, not those of the event before.
            argumentos = a ? *a : QVariantList();
            if (falhar)
                throw EErro(QStringLiteral("Erro no script"));
            return true;
        });
    }

    int idTela = 0;
    std::unique_ptr<TJanela> janela;
    QFrame *painel = nullptr;
    TLibCamposAgregados *motor = nullptr;
    QPushButton *botao = nullptr;
    ui::DatasetGrid *grade = nullptr;
    // What Gravar replaced; it must be set again before Gravar is called a second time.
    TCompiladorPascal::TExecutor anterior;
    // Names of the events in the order they fired; the tests clear it between steps.
    QStringList disparados;
    QVariantList argumentos;
};

// Follows an event from the menu to the editor: the captions offered for each control, the refusal
// while no editor is registered, and the handler called once there is one.
TEST_F(EventosDoMotor, DefinirEventosMostraOsEventosDoAlvo)
{
    ASSERT_TRUE(botao);
    ASSERT_TRUE(grade);
    QMenu pai;
    // An item left from an earlier opening must vanish: the menu is filled again each time, not
    // added to.
    pai.addAction(QStringLiteral("sobra de outra abertura"));
    motor->MontarItensDeEventos(&pai, botao);
    QStringList legendas;
    for (QAction *a : pai.actions())
        legendas << a->text();
    EXPECT_EQ(legendas, QStringList{QStringLiteral("Ao clicar em 'btImprimir'")});
    // The title is singular for a single event and plural for several, as the grid shows below
    // with three.
    EXPECT_EQ(pai.title(), QStringLiteral("Definir evento"));

    // The same menu is used again, so the button's item must be gone and only the grid's three
    // remain.
    motor->MontarItensDeEventos(&pai, grade);
    legendas.clear();
    for (QAction *a : pai.actions())
        legendas << a->text();
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Ao colorir 'grdItens'"), QStringLiteral("Ao duplo clique 'grdItens'"),
                                     QStringLiteral("Ao selecionar em modo multiseleção 'grdItens'")}));
    EXPECT_EQ(pai.title(), QStringLiteral("Definir eventos"));

    motor->MontarItensDeEventos(&pai, painel);
    EXPECT_TRUE(pai.actions().isEmpty()) << "the panel has no event; the menu leaves the item out";

    // While no code editor is registered, choosing an event says so; the routine without source
    // gets its script text meanwhile, not stored.
    const TAbrirEditorDeCodigoPascal registrado = DefinirEditorDeCodigoPascal(nullptr);
    // The guard puts the earlier handler back even when a failed assertion leaves the test
    // halfway.
    auto restaurar = qScopeGuard([&] { DefinirEditorDeCodigoPascal(registrado); });
    TCompiladorPascal *host = janela->CompiladorPascal;
    // Precondition of the source check below: with a source already loaded, no script text would
    // have to be made.
    ASSERT_TRUE(host->FonteVazia());
    motor->MontarItensDeEventos(&pai, botao);
    // The item's caption is what leads to the event, and the refusal quotes it in full.
    const QString recusa = MensagemDe([&] { motor->ppiDefinirEventoClick(pai.actions().first()); });
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("O editor de código Pascal ainda não está disponível nesta versão: o evento "
                                                 "'Ao clicar em 'btImprimir'' não pode ser aberto para edição")))
        << recusa.toStdString();
    // The text is the unit template under the name of the routine, the same one that
    // ConstruirScript gives for a blank screen.
    EXPECT_EQ(host->ObterFonte(), QStringLiteral("Unit Tela1;\r\n//") + QString(77, u'-') + QStringLiteral("\r\nend.\r\n"));
    // Valor also gives null when no row is found, but the row was inserted in SetUp, so null here
    // means that the column was left alone.
    EXPECT_TRUE(Valor(QStringLiteral("select Fonte from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), idTela}}).isNull());

    QStringList abertos;
    // The handler receives the compiler of the window itself, not a copy, and the event already
    // turned from its caption into a name.
    DefinirEditorDeCodigoPascal([&](TCompiladorPascal &h, const TEvento &e) {
        EXPECT_EQ(&h, host);
        abertos << e.ObterNome();
    });
    // The name joins the words of the caption, each with a capital, and drops the quotes: "Ao
    // duplo clique 'grdItens'" becomes AoDuploCliqueGrdItens.
    motor->DefinirEvento(QStringLiteral("Ao duplo clique 'grdItens'"));
    // With a small first letter the caption matches no event: the editor is not called and the
    // list keeps one entry.
    motor->DefinirEvento(QStringLiteral("ao duplo clique 'grdItens'"));
    EXPECT_EQ(abertos, QStringList{QStringLiteral("AoDuploCliqueGrdItens")}) << "captions compared exactly";
}

// Here real signals lead to the interpreter, which is replaced by a recorder. The second half
// makes the script fail and shows that a grid and a button behave differently afterwards.
TEST_F(EventosDoMotor, CliquesDosControlesDoMotorVaoParaARotina)
{
    ASSERT_TRUE(botao);
    ASSERT_TRUE(grade);
    Gravar();
    // The click goes through the connection the engine made when it created the button, so this
    // also proves that the connection exists.
    botao->click();
    EXPECT_EQ(disparados, QStringList{QStringLiteral("AoClicarEmBtImprimir")});
    ASSERT_EQ(argumentos.size(), 1);
    // The only argument is the control that sent the event.
    EXPECT_EQ(argumentos[0].value<QObject *>(), botao);

    disparados.clear();
    // An invalid index stands for a double click outside the rows; the event fires all the same.
    emit grade->doubleClicked(QModelIndex());
    EXPECT_EQ(disparados, QStringList{QStringLiteral("AoDuploCliqueGrdItens")});
    // The grid's event passes a list of fixed length, 32 places, with the grid in the first. The
    // button's list has only one.
    ASSERT_EQ(argumentos.size(), 32);
    EXPECT_EQ(argumentos[0].value<QObject *>(), grade);

    // A failing script: the error passes on, and the grid's double click fires it no more.
    TCompiladorPascal::DefinirExecutor(anterior);
    // The line before put the original executor back, so this call keeps the original again and
    // not the first recorder.
    Gravar(true);
    disparados.clear();
    // The method is called directly, not through the signal, because Qt does not support
    // exceptions that leave a slot during signal delivery. Only the first line of the error is
    // compared.
    EXPECT_EQ(MensagemDe([&] { motor->DoGradeDblClick(grade); }).section(QuebraDoScript, 0, 0), QStringLiteral("Erro no script"));
    emit grade->doubleClicked(QModelIndex());
    // The one entry comes from the direct call. The signal emitted after it adds none, as the
    // failure took the double click off the grid.
    EXPECT_EQ(disparados, QStringList{QStringLiteral("AoDuploCliqueGrdItens")});
    // The button's error passes on too; its click stays.
    EXPECT_EQ(MensagemDe([&] { motor->DoBotaoClick(botao); }).section(QuebraDoScript, 0, 0), QStringLiteral("Erro no script"));
    // The second call gives the same error as the first, so the button's event was not switched
    // off by the failure.
    EXPECT_EQ(MensagemDe([&] { motor->DoBotaoClick(botao); }).section(QuebraDoScript, 0, 0), QStringLiteral("Erro no script"));
}

// ---------------------------------------------------------------------------------------------
// Copies and deletions

class CopiasDeRotinas : public Rotinas {
protected:
    // Builds one report routine with a row in each table a copy or deletion must look at: report,
    // report parameters, panels, table parameters, menu and saved options. The two tests of copies
    // and the one of deletions start from this state.
    void SetUp() override
    {
        Rotinas::SetUp();
        Executar(QStringLiteral("insert into LibAgr (Legenda, Ordem) values ('Vendas', 10)"));
        pasta = Valor(QStringLiteral("select max(idLibAgr) from LibAgr")).toInt();
        // A user report with two parameters, and the routine that shows it.
        Executar(QStringLiteral("insert into RELGER (NUMERO, TITULO, COMANDOSQL, MODELO, NOME) values (7, 'Pedidos', "
                                "'select * from PEDIDO', :modelo, 'Pedidos do mês')"),
                 {{QStringLiteral("modelo"), QByteArray("\x01\x02modelo", 8)}});
        // Two parameters in a known order, so that a copy can be checked for completeness and for
        // order.
        for (int i : {1, 2})
            Executar(QStringLiteral("insert into RELGERParams (idRELGER, Legenda, Nome, Tipo, Ordem) values (7, :l, :n, 'D', :o)"),
                     {{QStringLiteral("l"), QStringLiteral("Data %1").arg(i)}, {QStringLiteral("n"), QStringLiteral("Data%1").arg(i)},
                      {QStringLiteral("o"), i}});
        // The "id=7" in the parameter list is the only link between the routine and its report. A
        // copy must change that number and keep the title beside it. The source starts with a
        // small "unit", so a rebuilt header can be told from the original.
        pedido = Rotina(QStringLiteral("Pedido"), QStringLiteral("VCL"), QStringLiteral("Relatório"),
                        QStringLiteral("unit Pedido;\r\nbegin end."), {}, QStringLiteral("id=7,\"Titulo=Pedidos do mês\""),
                        QStringLiteral("Ativo"), pasta);
        // These two take the next names among the VCL routines, so the first free one for a copy
        // of Pedido is Pedido4.
        Rotina(QStringLiteral("Pedido2"), QStringLiteral("VCL"), QStringLiteral("Tela"));
        Rotina(QStringLiteral("Pedido3"), QStringLiteral("VCL"), QStringLiteral("Tela"));
        Rotina(QStringLiteral("Pedido4"), QStringLiteral("Pascal"), QStringLiteral("Pascal")); // another language
        // One row is about the window itself, its panel having the routine's name, and the other
        // is about a panel inside it. A copy has to rename the first and leave the second.
        for (const auto &[painel, ordem] : {std::pair{"Pedido", 10}, std::pair{"pnlTotais", 20}})
            Executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Form, Painel, Nome, Parametros, Ordem) "
                                    "values (:id, 'Pedido', :p, 'Acrescentar painel', 'NovoPainel=pn', :o)"),
                     {{QStringLiteral("id"), pedido}, {QStringLiteral("p"), QString::fromLatin1(painel)},
                      {QStringLiteral("o"), ordem}});
        Executar(QStringLiteral("insert into PrgAgrPar (fkPrgAgr, Tabela, Campo, Tipo) values (:id, 'Frente', 'Total', 'Saída')"),
                 {{QStringLiteral("id"), pedido}});
        // A menu item belongs to the routine for a deletion but is not taken along by a copy.
        Executar(QStringLiteral("insert into MenuAgr (Grupo, Legenda, fkPrgAgr) values ('Relatório', 'Pedidos', :id)"),
                 {{QStringLiteral("id"), pedido}});
        // The options are tied to the routine by name, not by key: the identifier is the routine's
        // name followed by "LibCamposAgregados".
        Executar(QStringLiteral("insert into [Opções] (Identificador, [Opções]) values ('PedidoLibCamposAgregados', 'Width=640')"));
    }
    // Every `evento` on `tabela` refused by the database with "falha de teste", on either engine;
    // on SQLite a trigger of this connection only.
    static void InjetarFalha(const QString &nome, const QString &evento, const QString &tabela)
    {
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
        // open. What was written before it disappears only if the code under test rolls back,
        // which is what these tests want to see.
        if (!NoPostgres()) {
            Criar(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END;")
                      .arg(nome, evento, tabela));
            return;
        }
        // PostgreSQL needs a function behind the trigger, so one of the same name is made in the
        // schema named by the connection's database. It goes through the administrative connection
        // as native SQL.
        ModuloDados->EmpresaAdm.executeNative(
            QStringLiteral("CREATE FUNCTION \"%1\".\"%2\"() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falha de teste'; END $$; "
                           "CREATE TRIGGER \"%2\" BEFORE %3 ON \"%1\".\"%4\" FOR EACH ROW EXECUTE FUNCTION \"%1\".\"%2\"()")
                .arg(ModuloDados->EmpresaAdm.database(), nome, evento, tabela));
    }
    // Must get the same name and table as InjetarFalha. On PostgreSQL the trigger goes before its
    // function, since the function cannot be dropped while the trigger depends on it.
    static void RetirarFalha(const QString &nome, const QString &tabela)
    {
        if (!NoPostgres()) {
            Criar(QStringLiteral("DROP TRIGGER temp.%1;").arg(nome));
            return;
        }
        ModuloDados->EmpresaAdm.executeNative(QStringLiteral("DROP TRIGGER \"%2\" ON \"%1\".\"%3\"; DROP FUNCTION \"%1\".\"%2\"()")
                                                  .arg(ModuloDados->EmpresaAdm.database(), nome, tabela));
    }
    // State of all routines in key order. Status and debug mode are included because a copy may
    // change them in the source as well as in the new row.
    static QStringList Rotinas_()
    {
        return Tabela(QStringLiteral("select Nome, Linguagem, Status, Depuracao from PrgAgr order by idPrgAgr"));
    }

    int pasta = 0;
    int pedido = 0;
};

// One copy checked table by table, then a second with other flags, which shows that names and
// report numbers move on from one copy to the next.
TEST_F(CopiasDeRotinas, CopiaLevaTudoQuePertenceARotinaSobNovoNome)
{
    TLibCamposAgregados motor(nullptr);
    // With these flags the copy comes out active and out of debug mode, as the row read below
    // shows.
    const int copia = motor.DuplicarPrgAgr(pedido, true, false, false, false, false);
    ASSERT_GT(copia, pedido);

    const QStringList linha =
        Tabela(QStringLiteral("select Nome, Linguagem, Tipo, Status, Depuracao, fkLibAgr, Parametros, Fonte, UsuarioFonte "
                              "from PrgAgr where idPrgAgr=:id"),
               {{QStringLiteral("id"), copia}});
    ASSERT_EQ(linha.size(), 1);
    // Splitting is possible because none of the values contains "|". The places used later are 6
    // for the parameter list, 7 for the source and 8 for the user.
    const QStringList colunas = linha.first().split(u'|');
    EXPECT_EQ(colunas.mid(0, 6), (QStringList{QStringLiteral("Pedido4"), QStringLiteral("VCL"), QStringLiteral("Relatório"),
                                              QStringLiteral("Ativo"), QStringLiteral("Não"), QString::number(pasta)}))
        << "Pedido2 and Pedido3 are taken; a Pascal Pedido4 does not count";
    // A report of its own: numbered by the reports' numbering, never the source's key.
    const int numero = ObterValorDeParametro(QStringLiteral("id"), colunas[6]).toInt();
    // Report 7 already exists, so a new number must be above it; the exact value is left to the
    // numbering.
    EXPECT_GT(numero, 7);
    // The other entries of the list survive the change of "id", including the quoted one with
    // blanks in it.
    EXPECT_EQ(ObterValorDeParametro(QStringLiteral("Titulo"), colunas[6]), QStringLiteral("Pedidos do mês"));
    EXPECT_EQ(colunas[7], QStringLiteral("Unit Pedido4;\r\nbegin end.")) << "the header carries the new name";
    EXPECT_EQ(colunas[8], ModuloDados->Empresa.login());

    // The new report differs from the first in its number only. Title and name stay equal, so a
    // user finds two reports that look alike.
    EXPECT_EQ(Tabela(QStringLiteral("select NUMERO, TITULO, COMANDOSQL, NOME from RELGER order by NUMERO")),
              (QStringList{QStringLiteral("7|Pedidos|select * from PEDIDO|Pedidos do mês"),
                           QString::number(numero) + QStringLiteral("|Pedidos|select * from PEDIDO|Pedidos do mês")}));
    // Compared as bytes, because reading it through Tabela would turn it into text. The length 8
    // is given explicitly: two control bytes and the six letters of "modelo".
    EXPECT_EQ(Valor(QStringLiteral("select MODELO from RELGER where NUMERO=:n"), {{QStringLiteral("n"), numero}}).toByteArray(),
              QByteArray("\x01\x02modelo", 8));
    // Read by key, so the copied parameters come after the originals and in the same order, each
    // with the new report's number.
    EXPECT_EQ(Tabela(QStringLiteral("select idRELGER, Legenda, Nome, Ordem from RELGERParams order by idRELGERParams")),
              (QStringList{QStringLiteral("7|Data 1|Data1|1"), QStringLiteral("7|Data 2|Data2|2"),
                           QString::number(numero) + QStringLiteral("|Data 1|Data1|1"),
                           QString::number(numero) + QStringLiteral("|Data 2|Data2|2")}));

    // The window's own rows go by the new name; the others as they were.
    EXPECT_EQ(Tabela(QStringLiteral("select Form, Painel, Nome, Parametros, Ordem from FormAgr where fkPrgAgr=:id order by Ordem"),
                     {{QStringLiteral("id"), copia}}),
              (QStringList{QStringLiteral("Pedido|Pedido4|Acrescentar painel|NovoPainel=pn|10"),
                           QStringLiteral("Pedido|pnlTotais|Acrescentar painel|NovoPainel=pn|20")}));
    EXPECT_EQ(Tabela(QStringLiteral("select Tabela, Campo, Tipo from PrgAgrPar where fkPrgAgr=:id"), {{QStringLiteral("id"), copia}}),
              QStringList{QStringLiteral("Frente|Total|Saída")});
    // Both entries exist, so the options were copied and not moved. The digit 4 sorts before the
    // letter L, hence the copy comes first.
    EXPECT_EQ(Tabela(QStringLiteral("select Identificador, [Opções] from [Opções] where Identificador like 'Pedido%' "
                                    "order by Identificador")),
              (QStringList{QStringLiteral("Pedido4LibCamposAgregados|Width=640"), QStringLiteral("PedidoLibCamposAgregados|Width=640")}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MenuAgr where fkPrgAgr=:id"), {{QStringLiteral("id"), copia}}).toInt(), 0)
        << "menu items are not copied";
    // The source is untouched.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FormAgr where fkPrgAgr=:id"), {{QStringLiteral("id"), pedido}}).toInt(), 2);

    // The entity editor's way: the source active and out of debug mode, the copy the opposite.
    const int outra = motor.DuplicarPrgAgr(pedido, false, true, false, false, true);
    // The first copy took Pedido4, so this one is Pedido5. The source is read in the same
    // statement because these flags also decide its state.
    EXPECT_EQ(Tabela(QStringLiteral("select Nome, Status, Depuracao from PrgAgr where idPrgAgr in (:a, :b) order by idPrgAgr"),
                     {{QStringLiteral("a"), pedido}, {QStringLiteral("b"), outra}}),
              (QStringList{QStringLiteral("Pedido|Ativo|Não"), QStringLiteral("Pedido5|Inativo|Sim")}));
    // A second copy does not share the report of the first: each one gets a number of its own.
    EXPECT_NE(ObterValorDeParametro(QStringLiteral("id"),
                                    Valor(QStringLiteral("select Parametros from PrgAgr where idPrgAgr=:id"),
                                          {{QStringLiteral("id"), outra}})
                                        .toString())
                  .toInt(),
              numero);
}

// A copy writes into several tables, so it must happen as a whole or not at all. One failure comes
// from the database in the middle of the work, the others from a routine whose report cannot be
// found.
TEST_F(CopiasDeRotinas, CopiaQueFalhaNaoDeixaNada)
{
    // The five snapshots are taken before any failure and compared again afterwards; they cover
    // the tables that a copy writes with its own rows.
    const QStringList rotinasAntes = Rotinas_();
    const QStringList relatorios = Tabela(QStringLiteral("select NUMERO from RELGER"));
    const QStringList parametros = Tabela(QStringLiteral("select idRELGER from RELGERParams"));
    const QStringList telas = Tabela(QStringLiteral("select fkPrgAgr, Painel from FormAgr"));
    const QStringList opcoes = Tabela(QStringLiteral("select Identificador from [Opções]"));
    auto nadaMudou = [&](const char *quando) {
        EXPECT_EQ(Rotinas_(), rotinasAntes) << quando;
        EXPECT_EQ(Tabela(QStringLiteral("select NUMERO from RELGER")), relatorios) << quando;
        EXPECT_EQ(Tabela(QStringLiteral("select idRELGER from RELGERParams")), parametros) << quando;
        EXPECT_EQ(Tabela(QStringLiteral("select fkPrgAgr, Painel from FormAgr")), telas) << quando;
        EXPECT_EQ(Tabela(QStringLiteral("select Identificador from [Opções]")), opcoes) << quando;
        // An open transaction would hide a missing rollback from this connection and swallow the
        // work of the next steps, so it is checked along with the rows.
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction()) << quando;
    };
    TLibCamposAgregados motor(nullptr);

    // The screen's rows fail after the routine and its report were written.
    InjetarFalha(QStringLiteral("FalhaNaCopia"), QStringLiteral("INSERT"), QStringLiteral("FormAgr"));
    // The error of the database must reach the caller with its own text somewhere in the message,
    // whatever the layers above add to it.
    EXPECT_TRUE(MensagemDe([&] { motor.DuplicarPrgAgr(pedido, false, false, true, true, false); }).contains(QStringLiteral("falha de teste")));
    nadaMudou("a failure after the copy's row");
    // Taken away before the next cases; otherwise they could fail because of the trigger and not
    // because of the report.
    RetirarFalha(QStringLiteral("FalhaNaCopia"), QStringLiteral("FormAgr"));

    // A report routine whose report is missing, or has no number.
    for (const char *id : {"id=99", "id=0", "Titulo=Sem número"}) {
        Executar(QStringLiteral("update PrgAgr set Parametros=:p where idPrgAgr=:id"),
                 {{QStringLiteral("p"), QString::fromUtf8(id)}, {QStringLiteral("id"), pedido}});
        // Taken anew for each case, so that a case is judged by its own start and not by what an
        // earlier one may have left.
        const QStringList antes = Rotinas_();
        const QString erro = MensagemDe([&] { motor.DuplicarPrgAgr(pedido, false, false, true, true, false); });
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(MensagemResultadoInvalido))) << id << ": " << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("TLibCamposAgregados::DuplicarPrgAgr"))) << erro.toStdString();
        EXPECT_EQ(Rotinas_(), antes) << id << ": the source's state is rolled back with the rest";
    }
}

// Separates what belongs to a routine, and goes with it, from what is only used by it. It ends
// with the two edges: a routine already gone and a deletion that fails.
TEST_F(CopiasDeRotinas, ExclusaoDeixaSoORelatorioEAPasta)
{
    // Another screen's rows stay.
    const int outra = Rotina(QStringLiteral("Outra"), QStringLiteral("VCL"), QStringLiteral("Tela"));
    Executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome) values (:id, 'Outra', 'Acrescentar painel')"),
             {{QStringLiteral("id"), outra}});
    // A record of an execution also points to the routine, so the deletion has to clear it too.
    Executar(QStringLiteral("insert into PrgAgrExecucao (fkPrgAgr) values (:id)"), {{QStringLiteral("id"), pedido}});

    TLibCamposAgregados motor(nullptr);
    motor.ExcluirPrgAgr(pedido);
    const QList<std::pair<QString, QVariant>> daRotina{{QStringLiteral("id"), pedido}};
    // The tables that refer to the routine by key. The error output names the table, as the
    // expectation is the same for each.
    for (const char *tabela : {"FormAgr", "PrgAgrPar", "MenuAgr", "PrgAgrExecucao"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where fkPrgAgr=:id").arg(QString::fromLatin1(tabela)), daRotina)
                      .toInt(),
                  0)
            << tabela;
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgr where idPrgAgr=:id"), daRotina).toInt(), 0);
    // The options have no key to the routine and must be found by its name, so they are deleted
    // only if the name is read before the row goes.
    EXPECT_EQ(Tabela(QStringLiteral("select Identificador from [Opções] where Identificador like 'Pedido%'")), QStringList());
    EXPECT_EQ(Tabela(QStringLiteral("select NUMERO from RELGER")), QStringList{QStringLiteral("7")}) << "the report stays";
    // The report keeps both of its parameters, so it can still be used by another routine.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RELGERParams")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LibAgr")).toInt(), 1) << "the folder stays";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FormAgr where fkPrgAgr=:id"), {{QStringLiteral("id"), outra}}).toInt(), 1);

    // Only screens own FormAgr rows: a Pascal routine's stay.
    const int pascal = Rotina(QStringLiteral("Calculo"), QStringLiteral("Pascal"), QStringLiteral("Pascal"));
    // Writes a panel row for a routine that is no screen, to show that the deletion looks at the
    // kind of routine and not only at the key.
    Executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome) values (:id, 'x', 'Acrescentar painel')"),
             {{QStringLiteral("id"), pascal}});
    motor.ExcluirPrgAgr(pascal);
    // The row outlives its routine, whose own row is checked to be gone in the next line.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FormAgr where fkPrgAgr=:id"), {{QStringLiteral("id"), pascal}}).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), pascal}}).toInt(), 0);

    // Deleting what is already gone does nothing.
    EXPECT_EQ(MensagemDe([&] { motor.ExcluirPrgAgr(pedido); }), QString());

    // A failure rolls the deletion back whole.
    InjetarFalha(QStringLiteral("FalhaNaExclusao"), QStringLiteral("DELETE"), QStringLiteral("PrgAgr"));
    // The refusal comes from the DELETE on PrgAgr itself. The routine's panel row must still be
    // there afterwards, whether or not it had been deleted earlier in the same transaction.
    EXPECT_TRUE(MensagemDe([&] { motor.ExcluirPrgAgr(outra); }).contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FormAgr where fkPrgAgr=:id"), {{QStringLiteral("id"), outra}}).toInt(), 1);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
}

// ---------------------------------------------------------------------------------------------
// SQL objects of users' routines on SQLite

TEST_F(Rotinas, ObjetosSQLDasRotinasNoSQLite)
{
    db::Connection &empresa = ModuloDados->Empresa;
    TLibCamposAgregados motor(nullptr);
    // A view is made from its script text, and dropped with its routine.
    const int vista = Rotina(QStringLiteral("VFrentes"), QStringLiteral("SQL"), QStringLiteral("Vista"),
                             QStringLiteral("CREATE VIEW dbo.[Velha]\r\nAS  /*Não alterar o código até esta linha inclusive*/\r\n"
                                            "select 1 as X\r\n/*Não incluir o comando GO*/\r\n"));
    auto linha = Aberto(QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), vista);
    // The stored source names the view Velha, but the new header puts the routine's name in its
    // place, so the view is made as VFrentes and read under that name below.
    TLibCamposAgregados::RecriarObjetoDaRotina(QStringLiteral("VFrentes"), QStringLiteral("Vista"),
                                               motor.ConstruirScript(linha.get(), nullptr, QString()), empresa);
    EXPECT_EQ(Valor(QStringLiteral("select X from VFrentes")).toInt(), 1);
    motor.ExcluirPrgAgr(vista);
    // object_id gives null for a name the database does not know, so the view went together with
    // its routine.
    EXPECT_TRUE(Valor(QStringLiteral("select object_id('VFrentes')")).isNull());

    // Procedures, functions and T-SQL triggers are refused by name before any statement:
    // what already has the name stays.
    Executar(QStringLiteral("create view Total as select 2 as X"));
    // Pairs each kind with the words the message uses for what the database lacks. Two kinds share
    // the same words, as both are stored procedures.
    const struct {
        const char *tipo, *objeto;
    } recusas[] = {{"Cálculo", "procedimentos armazenados"}, {"Procedimento", "procedimentos armazenados"},
                   {"Função", "funções"}, {"Gatilho", "gatilhos em T-SQL"}};
    for (const auto &r : recusas) {
        const QString tipo = QString::fromUtf8(r.tipo);
        // The question and the refusal must agree: a kind that is said to be unsupported here is
        // the one refused just below.
        EXPECT_FALSE(TLibCamposAgregados::ObjetoDaRotinaSuportado(tipo, empresa)) << r.tipo;
        const QString erro = MensagemDe([&] {
            TLibCamposAgregados::RecriarObjetoDaRotina(QStringLiteral("Total"), tipo, QStringLiteral("select 1"), empresa);
        });
        EXPECT_EQ(erro.section(QuebraDoScript, 0, 0), QStringLiteral("Este tipo de objeto não é aceito neste banco de dados: a rotina SQL 'Total' (%1) "
                                                         "não pode ser criada, o banco de dados SQLite não tem %2; só as vistas são criadas")
                                              .arg(tipo, QString::fromUtf8(r.objeto)));
        // The view still gives 2. A recreation that dropped the old object before looking at the
        // kind would have lost it.
        EXPECT_EQ(Valor(QStringLiteral("select X from Total")).toInt(), 2) << r.tipo;
    }
    for (const char *tipo : {"Vista", "Apoio", "Pré-analisar"})
        EXPECT_TRUE(TLibCamposAgregados::ObjetoDaRotinaSuportado(QString::fromUtf8(tipo), empresa)) << tipo;

    // Deleting such routines drops nothing: not the view named like the procedure, nor the
    // native trigger named like the trigger routine.
    Executar(QStringLiteral("create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null)"));
    Criar(QStringLiteral("CREATE TRIGGER AudFrente AFTER INSERT ON Frente BEGIN SELECT 1; END;"));
    // Each routine has the name of an existing object of another kind: a view, a native trigger
    // and a table. Deleting by name alone would destroy them.
    for (const auto &[nome, tipo] : {std::pair{"Total", "Cálculo"}, std::pair{"AudFrente", "Gatilho"}, std::pair{"Frente", "Função"}}) {
        const int rotina = Rotina(QString::fromLatin1(nome), QStringLiteral("SQL"), QString::fromUtf8(tipo), {}, QStringLiteral("Frente"));
        EXPECT_EQ(MensagemDe([&] { motor.ExcluirPrgAgr(rotina); }), QString()) << nome;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), rotina}}).toInt(), 0);
    }
    EXPECT_EQ(Valor(QStringLiteral("select X from Total")).toInt(), 2);
    // Looks for the object and not for its effect: the trigger made before the loop must still be
    // known under its name.
    EXPECT_FALSE(Valor(QStringLiteral("select object_id('AudFrente')")).isNull());
    EXPECT_FALSE(Valor(QStringLiteral("select object_id('Frente')")).isNull());
}

// ---------------------------------------------------------------------------------------------
// Every road that makes a routine's object, each kind on the engine of the run (both engines):
// made and callable, or refused with the message before any statement, the row and what holds
// the name untouched; deactivated and deleted, the object is gone.

class ObjetosDasRotinasNosMotores : public Rotinas {};

// Runs the same life for each kind: make it by activation, call it, make it again, call it again,
// deactivate, delete. Where the engine lacks the kind, the refusals are checked instead, and the
// view Ocupado shows that nothing was touched.
TEST_F(ObjetosDasRotinasNosMotores, CadaCaminhoCriaOuRecusa)
{
    db::Connection &empresa = ModuloDados->Empresa;
    TLibCamposAgregados motor(nullptr);
    Executar(QStringLiteral("create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null)"));
    // Receives what the trigger case writes; the growing key keeps the order in which the events
    // happened.
    Executar(QStringLiteral("create table FrenteLog (idFrenteLog integer identity primary key, Nome nvarchar(30) null, Acao char(1) null)"));
    // The sources below contain this marker under old names such as Velho. ConstruirScript cuts up
    // to the end of its line and puts the header with the real name there.
    const QString marca = QStringLiteral("/*Não alterar o código até esta linha inclusive*/");
    const QString linha = QStringLiteral("/*Não alterar esta linha*/");
    // A call of the object as the program makes it, as text.
    const auto daVista = [](const QString &nome) { return Valor(QStringLiteral("select X from ") + nome).toString(); };
    // The parameters are added in another order than the header declares them, with @campo last,
    // so the values have to arrive by name and not by position.
    const auto doCalculo = [&empresa](const QString &nome) {
        db::Dataset proc(nome);
        proc.setConnection(&empresa);
        proc.setProcedureName(nome);
        proc.params().add(db::Param(QStringLiteral("@id"), db::FieldType::Integer));
        proc.params().add(db::Param(QStringLiteral("@@msg"), db::FieldType::String, db::ParamDirection::InputOutput));
        proc.params().add(db::Param(QStringLiteral("@@tipoMsg"), db::FieldType::String, db::ParamDirection::InputOutput));
        proc.params().add(db::Param(QStringLiteral("@campo"), db::FieldType::String));
        // A key that is not null takes the script into its second branch, which uses both the key
        // and the field name in the message.
        proc.paramByName(QStringLiteral("@id")).setValue(7);
        proc.paramByName(QStringLiteral("@campo")).setValue(QStringLiteral("Nome"));
        proc.execProc();
        // Both outputs in one text, the type before the colon: "E:Campo Nome do registro 7".
        return proc.paramByName(QStringLiteral("@@tipoMsg")).asString() + u':' + proc.paramByName(QStringLiteral("@@msg")).asString();
    };
    // The table is emptied first so that the row read back can only come from this call, not from
    // the call before.
    const auto doProcedimento = [](const QString &nome) {
        Executar(QStringLiteral("delete from Frente"));
        Executar(QStringLiteral("exec ") + nome);
        return Valor(QStringLiteral("select Nome from Frente")).toString();
    };
    const auto daFuncao = [](const QString &nome) { return Valor(QStringLiteral("select dbo.") + nome + QStringLiteral("(21)")).toString(); };
    // The name is ignored because a trigger is not called; it fires through changes in Frente. One
    // row is inserted, changed and deleted, which gives "I|a,U|b,D|b". The filters by name keep
    // other rows of the table out of it.
    const auto doGatilho = [](const QString &) {
        Executar(QStringLiteral("delete from FrenteLog"));
        Executar(QStringLiteral("insert into Frente (Nome) values ('a')"));
        Executar(QStringLiteral("update Frente set Nome = 'b' where Nome = 'a'"));
        Executar(QStringLiteral("delete from Frente where Nome = 'b'"));
        return Tabela(QStringLiteral("select Acao, Nome from FrenteLog order by idFrenteLog")).join(u',');
    };
    // The results follow from the scripts. The procedure's loop adds 1, skips 2 through CONTINUE,
    // then adds 3 and 4, which gives "soma 8". The function doubles 21 to 42. In the trigger an
    // update has rows in both inserted and deleted and is logged as U, while a deletion has none
    // in inserted and is logged as D.
    const struct Caso {
        const char *tipo, *nome, *noSQLite;  // noSQLite: what SQLite lacks; null: made on both
        QString fonte;
        // Takes the object's name, uses the object and returns what came out as text, so one loop
        // can serve every kind.
        std::function<QString(const QString &)> chamada;
        const char *resultado;
    } casos[] = {
        {"Vista", "VCasos", nullptr, QStringLiteral("CREATE VIEW dbo.[Velha]\r\nAS  ") + marca + QStringLiteral("\r\nselect 1 as X\r\n"),
         daVista, "1"},
        {"Cálculo", "RotCalculo", "procedimentos armazenados",
         QStringLiteral("CREATE PROCEDURE dbo.[Velho]\r\nAS ") + marca
             + QStringLiteral("\r\n/*DECLARE*/\r\nBEGIN\r\nSET ANSI_NULLS ON\r\nSET NOCOUNT ON\r\n"
                              "IF @id IS NULL\r\n  SET @@tipoMsg = 'A'\r\nELSE\r\nBEGIN\r\n  SET @@tipoMsg = 'E'\r\n"
                              "  SET @@msg = 'Campo ' + @campo + ' do registro ' + convert(varchar(10), @id)\r\nEND\r\nEND\r\n"),
         doCalculo, "E:Campo Nome do registro 7"},
        {"Procedimento", "RotProcedimento", "procedimentos armazenados",
         QStringLiteral("CREATE PROCEDURE dbo.[Velho]\r\nAS ") + marca
             + QStringLiteral("\r\nDECLARE @i int, @s int\r\nBEGIN\r\nSET NOCOUNT ON\r\nSELECT @i = 0, @s = 0\r\n"
                              "WHILE @i < 4\r\nBEGIN\r\n  SET @i = @i + 1\r\n  IF @i = 2 CONTINUE\r\n  SET @s = @s + @i\r\nEND\r\n"
                              "INSERT INTO Frente (Nome) VALUES ('soma ' + convert(varchar(10), @s))\r\nEND\r\n"),
         doProcedimento, "soma 8"},
        {"Função", "RotFuncao", "funções",
         QStringLiteral("CREATE FUNCTION dbo.[Velha] ") + linha
             + QStringLiteral("\r\n(@x int) RETURNS int\r\nAS\r\nBEGIN\r\nDECLARE @y int = @x * 2\r\nRETURN @y\r\nEND\r\n"),
         daFuncao, "42"},
        {"Gatilho", "RotGatilho", "gatilhos em T-SQL",
         QStringLiteral("CREATE TRIGGER [Velho] ON [Frente]  ") + linha
             + QStringLiteral("\r\nFOR INSERT,UPDATE,DELETE\r\nAS\r\nBEGIN\r\nSET NOCOUNT ON\r\n"
                              "INSERT INTO FrenteLog (Nome, Acao) SELECT i.Nome, CASE WHEN EXISTS (SELECT * FROM deleted) THEN 'U' ELSE 'I' END "
                              "FROM inserted i\r\n"
                              "IF NOT EXISTS (SELECT * FROM inserted)\r\n  INSERT INTO FrenteLog (Nome, Acao) SELECT Nome, 'D' FROM deleted\r\nEND\r\n"),
         doGatilho, "I|a,U|b,D|b"},
    };
    // Holds the name each refused kind would take.
    Executar(QStringLiteral("create view Ocupado as select 2 as X"));
    for (const Caso &c : casos) {
        const QString tipo = QString::fromUtf8(c.tipo), nome = QString::fromLatin1(c.nome);
        // True for the view on both engines and for the other kinds only on PostgreSQL.
        const bool feito = !c.noSQLite || NoPostgres();
        // Starts inactive, so that the first change of state is an activation. A kind that will be
        // refused gets the name Ocupado, which the view already holds. Only a trigger needs a
        // table.
        const int rotina = Rotina(feito ? nome : QStringLiteral("Ocupado"), QStringLiteral("SQL"), tipo, c.fonte,
                                  tipo == u"Gatilho" ? QStringLiteral("Frente") : QString(), {}, QStringLiteral("Inativo"));
        if (feito) {
            // Made by activation and by recreate, from the routine's script; callable each time.
            EXPECT_EQ(MensagemDe([&] { EXPECT_EQ(AlternarAtivacaoDaRotina(motor, rotina, empresa), QStringLiteral("Ativo")); }), QString())
                << c.tipo;
            // The outer expectation catches an exception and shows its text, since MensagemDe
            // gives an empty text when nothing was thrown. The inner one compares the result.
            EXPECT_EQ(MensagemDe([&] { EXPECT_EQ(c.chamada(nome).toStdString(), c.resultado) << c.tipo; }), QString()) << c.tipo;
            auto linhaDaRotina = Aberto(QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), rotina);
            // The object exists at this point, so this is a true recreation: it must replace the
            // one made by the activation instead of failing on the name.
            EXPECT_EQ(MensagemDe([&] {
                          TLibCamposAgregados::RecriarObjetoDaRotina(nome, tipo, motor.ConstruirScript(linhaDaRotina.get(), nullptr, QString()),
                                                                     empresa);
                      }),
                      QString())
                << c.tipo;
            EXPECT_EQ(MensagemDe([&] { EXPECT_EQ(c.chamada(nome).toStdString(), c.resultado) << c.tipo; }), QString()) << c.tipo;
            // Shows that the name can be found in sysobjects while the object exists, which gives
            // meaning to the count of zero after the deactivation.
            EXPECT_GT(Valor(QStringLiteral("select count(*) from sysobjects where name = :n"), {{QStringLiteral("n"), nome}}).toInt(), 0);
            // Deactivated: dropped, the call fails; deleted: nothing of the name is left.
            EXPECT_EQ(AlternarAtivacaoDaRotina(motor, rotina, empresa), QStringLiteral("Inativo"));
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from sysobjects where name = :n"), {{QStringLiteral("n"), nome}}).toInt(), 0)
                << c.tipo;
            // Changes in the table still work without the trigger, so there is no error to expect;
            // the proof is a log that stays empty.
            if (tipo == u"Gatilho")
                EXPECT_EQ(c.chamada(nome), QString()) << "no trigger writes the log";
            else
                EXPECT_FALSE(MensagemDe([&] { c.chamada(nome); }).isEmpty()) << c.tipo;
            // The object was already dropped by the deactivation, so the deletion must cope with a
            // routine that has none.
            motor.ExcluirPrgAgr(rotina);
            EXPECT_FALSE(empresa.inTransaction());
            EXPECT_TRUE(Valor(QStringLiteral("select object_id(:n)"), {{QStringLiteral("n"), nome}}).isNull()) << c.tipo;
            continue;
        }
        const QString recusa = QStringLiteral("Este tipo de objeto não é aceito neste banco de dados: a rotina SQL 'Ocupado' (%1) "
                                              "não pode ser criada, o banco de dados SQLite não tem %2; só as vistas são criadas")
                                   .arg(tipo, QString::fromUtf8(c.noSQLite));
        // Recreate and activation refuse alike; the routine stays inactive.
        EXPECT_EQ(MensagemDe([&] {
                      TLibCamposAgregados::RecriarObjetoDaRotina(QStringLiteral("Ocupado"), tipo, QStringLiteral("select 1"), empresa);
                  }).section(QuebraDoScript, 0, 0),
                  recusa);
        // The routine is inactive, so the change of state would be an activation. It must fail
        // with the same text, before the status is written.
        EXPECT_EQ(MensagemDe([&] { AlternarAtivacaoDaRotina(motor, rotina, empresa); }).section(QuebraDoScript, 0, 0), recusa);
        EXPECT_EQ(Valor(QStringLiteral("select Status from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), rotina}}).toString(),
                  QStringLiteral("Inativo"));
        // The refusal must also leave no transaction behind, or the deletion that follows would
        // run inside it.
        EXPECT_FALSE(empresa.inTransaction());
        // Its deletion drops nothing of the name.
        EXPECT_EQ(MensagemDe([&] { motor.ExcluirPrgAgr(rotina); }), QString()) << c.tipo;
        // Read after recreation, activation and deletion have all been tried on this name: the
        // view still gives its 2.
        EXPECT_EQ(Valor(QStringLiteral("select X from Ocupado")).toInt(), 2) << c.tipo;
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters of a routine started with parameters

// A deletion refused at its very end, after the view was dropped: the row and the view come
// back together (the DROP is in the transaction on both engines). The refusal is a deferred
// key over the routine, checked at the commit.
TEST_F(ObjetosDasRotinasNosMotores, ExclusaoRecusadaNoFimDevolveOObjeto)
{
    db::Connection &empresa = ModuloDados->Empresa;
    TLibCamposAgregados motor(nullptr);
    const QString marca = QStringLiteral("/*Não alterar o código até esta linha inclusive*/");
    const int rotina = Rotina(QStringLiteral("VPedidos"), QStringLiteral("SQL"), QStringLiteral("Vista"),
                              QStringLiteral("CREATE VIEW dbo.[VPedidos]\r\nAS  ") + marca + QStringLiteral("\r\nselect 1 as X\r\n"), {},
                              {}, QStringLiteral("Inativo"));
    // The activation makes the view. It is an assertion because the rest of the test has no
    // meaning without it.
    ASSERT_EQ(AlternarAtivacaoDaRotina(motor, rotina, empresa), QStringLiteral("Ativo"));
    ASSERT_EQ(Valor(QStringLiteral("select X from VPedidos")).toInt(), 1);
    // A deferred key lets the DELETE itself pass and fails only at the commit, when the view has
    // already been dropped. On PostgreSQL the table is made by the administrative connection, so
    // rights are granted for the program's connection to write to it.
    if (!NoPostgres())
        Criar(QStringLiteral("CREATE TABLE Prende (fk INTEGER REFERENCES PrgAgr (idPrgAgr) DEFERRABLE INITIALLY DEFERRED)"));
    else
        ModuloDados->EmpresaAdm.executeNative(
            QStringLiteral("CREATE TABLE \"%1\".\"Prende\" (fk integer REFERENCES \"%1\".\"PrgAgr\" (\"idPrgAgr\") "
                           "DEFERRABLE INITIALLY DEFERRED); GRANT ALL ON \"%1\".\"Prende\" TO PUBLIC")
                .arg(ModuloDados->EmpresaAdm.database()));
    // This row refers to the routine and is what makes the commit fail.
    Executar(QStringLiteral("insert into Prende (fk) values (:id)"), {{QStringLiteral("id"), rotina}});

    EXPECT_FALSE(MensagemDe([&] { motor.ExcluirPrgAgr(rotina); }).isEmpty());
    EXPECT_FALSE(empresa.inTransaction());
    // Row and view are checked separately, since one could return without the other if the DROP
    // ran outside the transaction.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), rotina}}).toInt(), 1);
    EXPECT_EQ(MensagemDe([&] { EXPECT_EQ(Valor(QStringLiteral("select X from VPedidos")).toInt(), 1); }), QString())
        << "the view is back with its routine";

    // With the reference gone the same deletion succeeds, so the earlier refusal came from the key
    // alone and left nothing that blocks a second try.
    Executar(QStringLiteral("delete from Prende"));
    EXPECT_EQ(MensagemDe([&] { motor.ExcluirPrgAgr(rotina); }), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from sysobjects where name = 'VPedidos'")).toInt(), 0);
}

// Needs no database. A parameter list has the form name~type~value with "|" between the items. One
// method turns it into a declaration, the other into values.
TEST(ParametrosDeRotinaIniciada, DeclaracaoEValoresPelaLeituraDoSistema)
{
    // A workstation whose regional settings read a point as the decimal separator.
    const QLocale antes;
    // Under these settings a comma separates groups of digits, yet the list must still read "10,5"
    // as 10.5 and "1.234,5" as 1234.5.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString lista = QStringLiteral("Inicio~Data~01/01/2024|Valor~Numérico~10,5|Nome~Texto~abc|Milhar~Numérico~1.234,5");
    // The types are translated: Data to datetime, Numérico to double, Texto to String. The values
    // play no part in the declaration.
    EXPECT_EQ(TLibCamposAgregados::MontarDeclaracaoDosParametros(lista),
              QStringLiteral("Inicio=datetime,Valor=double,Nome=String,Milhar=double"));
    // A fixed size of 32 places: the method fills the first ones and reports separately how many
    // items the list has.
    std::array<QVariant, 32> valores;
    int quantidade = 0;
    TLibCamposAgregados::IniciarMatrizComParametros(lista, valores, quantidade);
    EXPECT_EQ(quantidade, 4);
    // A date without a time of day becomes midnight of that day.
    EXPECT_EQ(valores[0].toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_EQ(valores[1], QVariant(10.5));
    EXPECT_EQ(valores[2], QVariant(QStringLiteral("abc")));
    EXPECT_EQ(valores[3], QVariant(1234.5));

    // Forty rows: all counted, the 32 places filled, nothing read past them.
    QStringList linhas;
    // Items 33 to 40 have no tilde at all and would be refused if they were read. That no error
    // comes shows that reading stops at the last place.
    for (int i = 1; i <= 40; ++i)
        linhas << (i <= 32 ? QStringLiteral("P%1~Texto~v%1").arg(i) : QStringLiteral("irregular"));
    // Emptied so that the value found in the last place can only come from this call.
    valores = {};
    TLibCamposAgregados::IniciarMatrizComParametros(linhas.join(u'|'), valores, quantidade);
    // The count covers the whole list, so it can exceed the number of places; whoever loops over
    // the values must stop at 32.
    EXPECT_EQ(quantidade, 40);
    EXPECT_EQ(valores[31], QVariant(QStringLiteral("v32")));

    // The second item lacks its value. The message calls it item 1, so the items are counted from
    // zero, and it quotes the list in full.
    const QString declaracao = MensagemDe([] { TLibCamposAgregados::MontarDeclaracaoDosParametros(QStringLiteral("A~Numérico~1|B~Data")); });
    EXPECT_TRUE(declaracao.startsWith(QStringLiteral("Lista de parâmetros está com formato irregular no item 1: A~Numérico~1|B~Data")))
        << declaracao.toStdString();
    EXPECT_TRUE(declaracao.contains(QStringLiteral("TLibCamposAgregados::MontarDeclaracaoDosParametros"))) << declaracao.toStdString();
    // Both methods refuse a list of the wrong form, and each names itself in the error, which
    // tells a maintainer which of the two was reading.
    const QString matriz = MensagemDe([&] { TLibCamposAgregados::IniciarMatrizComParametros(QStringLiteral("A~Texto"), valores, quantidade); });
    EXPECT_TRUE(matriz.contains(QStringLiteral("TLibCamposAgregados::IniciarMatrizComParametros"))) << matriz.toStdString();
    // The default locale holds for the whole process, so it is put back for the tests that run
    // afterwards.
    QLocale::setDefault(antes);
}

}
