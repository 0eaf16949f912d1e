// The runner of the users' routines on a connected company database with real PrgAgr, RELGER
// and TabAgr rows, under a main window whose menu bar is the program's.
#include "mainwindow/servicos/ExecutarPrograma.h"

#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/RelatorioSQLcomFr.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuAgr.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Writes routine, report and entity rows into the company database, runs them through
// ExecutarPrograma and checks what came of it: the error raised, the window opened, the requester
// handed over or the messages shown. The fixture sets up the connected company, the main window
// and its menu bar before each test, and TearDown undoes the registrations that outlive a test.
// Row helpers feed the runner, whose routines are picked by the id Programa returns. The error
// wrappers turn an EErro into an optional text, where no value means that the run ended normally.
struct JanelaDeTeste : TJanelaPrincipal {
    QStringList recusados;
    // Names match in any case. With the list empty every item is allowed, so a test that refuses
    // nothing needs no setup.
    bool ItemLiberado(const QString &nome) const override { return !recusados.contains(nome, Qt::CaseInsensitive); }
    // The same system code that SetUp gives MontarMenus, so the selected system and the menu bar
    // agree.
    QString ObterSistemaSelecionado() const override { return QStringLiteral("SF"); }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

// What a run raised, with the place LevantarErro appends.
std::optional<QString> ErroCompleto(const std::function<void()> &rodar)
{
    // Only EErro is turned into a result. Any other exception leaves this function and fails the
    // test, so it can't pass for a normal end.
    try {
        rodar();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return std::nullopt;
}

// The operator's message alone.
std::optional<QString> Erro(const std::function<void()> &rodar)
{
    const std::optional<QString> erro = ErroCompleto(rodar);
    // Keeps what stands before the first blank line: "A janela falhou", a blank line and "Método:
    // ..." give "A janela falhou". A message without a blank line comes back whole.
    return erro ? std::optional<QString>(erro->section(QStringLiteral("\r\n\r\n"), 0, 0)) : std::nullopt;
}

class ExecutarProgramaTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The default locale belongs to the whole process, so the one found here is kept for
        // TearDown to put back.
        localAnterior = QLocale();
        // Brazilian Portuguese writes decimals with a comma, as the parameter tests do: they
        // expect "1,5" to arrive as the number 1.5.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ModuloConectado::SetUp();
        principal = std::make_unique<QMainWindow>();
        ui::setMainWindow(principal.get(), nullptr);
        MontarMenus(principal->menuBar(), QStringLiteral("SF"));
        // The stub is registered by address. It is a member of the fixture, so it lives until
        // after TearDown has cleared the registration.
        DefinirJanelaPrincipal(&janela);
    }
    void TearDown() override
    {
        // The action registered by a test captures the fixture, which dies after this test. An
        // empty action takes its place so that no later run can call into it.
        RegistrarAcaoDoMenu(itm::TabelaPaisEdicao, TAcaoDoMenu());
        RestaurarItensDoMenu();
        // A test that fails halfway may leave a requester pending, and the next test's window
        // would find it.
        RetirarSolicitantePendente();
        // The shared grid editor keeps its dataset on this connection.
        delete EdicaoTabelaEmGrid;
        DefinirJanelaPrincipal(nullptr);
        // The registered pointer is cleared before its window is destroyed, and the window goes
        // before the company connection, because the child windows left open by a test are deleted
        // with it.
        ui::setMainWindow(nullptr, nullptr);
        principal.reset();
        ModuloConectado::TearDown();
        QLocale::setDefault(localAnterior);
    }

    // A PrgAgr row; `parametros` are its name=value pairs.
    int Programa(const QString &nome, const QString &tipo, const QStringList &parametros, const QString &fonte = {})
    {
        db::Dataset ins(QStringLiteral("ins"));
        ins.setConnection(&ModuloDados->Empresa);
        ins.setSql(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Parametros, Fonte) "
                                  "values (:Nome, :Linguagem, :Tipo, 'Ativo', :Parametros, :Fonte)"));
        ins.paramByName(QStringLiteral("Nome")).setValue(nome);
        // Only the type "Pascal" gets that language; screens, reports, listings and the rest are
        // all stored as VCL.
        ins.paramByName(QStringLiteral("Linguagem")).setValue(tipo == u"Pascal" ? QStringLiteral("Pascal") : QStringLiteral("VCL"));
        ins.paramByName(QStringLiteral("Tipo")).setValue(tipo);
        // The pairs are stored as one comma text, whose quoting keeps a value such as "Ana, Bia"
        // from being split at its own comma.
        ins.paramByName(QStringLiteral("Parametros")).setValue(MontarCommaText(parametros));
        ins.paramByName(QStringLiteral("Fonte")).setValue(fonte);
        ins.execSQL();
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        // The new row's id is read back as the highest one, which holds while ids grow and nothing
        // else inserts between the two statements. Tests reuse routine names, so the id is what
        // tells the rows apart.
        q.setSql(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
        q.open();
        return q.field(0).asInteger();
    }

    void Relger(int numero, const QString &versao, const QString &comando, const QByteArray &modelo = {})
    {
        db::Dataset r(QStringLiteral("r"));
        r.setConnection(&ModuloDados->Empresa);
        // No report has the number -1, so this opens an empty dataset with the table's columns,
        // ready for the append.
        r.setSql(QStringLiteral("select * from RELGER where NUMERO = -1"));
        r.open();
        r.append();
        r.fieldByName(QStringLiteral("NUMERO")).setValue(numero);
        // The spaces around the title matter: the preview test expects them trimmed away, while
        // the parameter window's title is expected to keep them.
        r.fieldByName(QStringLiteral("TITULO")).setValue(QStringLiteral(" Frota "));
        r.fieldByName(QStringLiteral("COMANDOSQL")).setValue(comando);
        r.fieldByName(QStringLiteral("VERSAO")).setValue(versao);
        // Without a model the field is not touched at all, which is how the tests describe a
        // report that has only a statement, or neither.
        if (!modelo.isEmpty())
            r.fieldByName(QStringLiteral("MODELO")).setValue(modelo);
        r.post();
    }

    // Builds the smallest model that can be previewed, one page with a title band and one memo,
    // and returns it in the stored form that the MODELO field takes.
    static QByteArray ModeloComTitulo()
    {
        report::Report r;
        report::Page &p = r.addPage();
        report::Band &titulo = p.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(36, 36, 684, 20));
        titulo.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, 400, 14), QStringLiteral("Relatório da frota"));
        return ModeloDoRelatorio(r);
    }

    void Entidade(int numero, const QString &nome, const QString &titulo)
    {
        // The number fills %1 first, then the name and title go in together in one pass, so a
        // percent sign inside the name can't be taken for the title's place.
        ModuloDados->ExecutarSQL(QStringLiteral("insert into TabAgr (NUMERO, NOME, TITULO) values (%1, '%2', '%3')")
                                     .arg(numero)
                                     .arg(nome, titulo));
    }

    // The action copies the requester it finds pending.
    void RegistrarAcaoDeTeste()
    {
        RegistrarAcaoDoMenu(itm::TabelaPaisEdicao, TAcaoDoMenu([this](const TPedidoDoMenu &) {
            // Looks at the pending requester without taking it, so a test can check that the
            // runner itself clears it. The copy is needed because the pending one is gone by the
            // time the test looks.
            if (TSolicitante *s = SolicitantePendenteDefinido())
                recebido = *s;
            // Raised after the copy, so the failing run can still be checked for what it received.
            if (falhar)
                throw EErro(QStringLiteral("A janela falhou"));
        }));
    }

    JanelaDeTeste janela;
    std::unique_ptr<QMainWindow> principal;
    // Stays empty until the registered action runs and finds a requester, so it also tells whether
    // the action was reached.
    std::optional<TSolicitante> recebido;
    bool falhar = false;
    QLocale localAnterior;
};

TEST_F(ExecutarProgramaTest, RotinaInexistente)
{
    // The last argument is the name of who asks, passed on to the routine's window as the test
    // with "imcClientes" shows. Tests that don't look at it pass "x".
    EXPECT_EQ(Erro([] { ExecutarPrograma(nullptr, 999, QStringLiteral("x")); }),
              QStringLiteral("Programa nº 999 não foi encontrado"));
}

// Which kinds run when converted (Versao 1) and which when not; the rest is refused.
TEST_F(ExecutarProgramaTest, TiposNaoConvertidosSaoRecusados)
{
    // Versao counts only when it is 1: "2" and "x" are refused just like a missing one. An id that
    // is not a number, "abc", is reported as no report defined, while 77 is a valid number that
    // has no RELGER row and is named in the message.
    const struct {
        const char *tipo;
        QStringList parametros;
        const char *erro;
    } casos[] = {
        {"Consulta", {}, "Opção 'Consulta' não implementada"},
        {"Consulta", {"Versao=2"}, "Opção 'Consulta' não implementada"},
        {"Listagem", {"Versao=x"}, "Opção 'Listagem' não implementada"},
        {"Relatório", {"id=3"}, "Opção 'Relatório' não implementada"},
        {"Procedimento", {"Versao=1"}, "Opção 'Procedimento' não implementada"},
        {"Tela", {}, "Tela 'MinhaRotina' não foi definida"},
        {"Relatório", {"Versao=1"}, "Relatório não foi definido"},
        {"Relatório", {"Versao=1", "id=abc"}, "Relatório não foi definido"},
        {"Relatório", {"Versao=1", "id=77"}, "Relatório número 77 não foi encontrado"},
    };
    for (const auto &c : casos) {
        const int id = Programa(QStringLiteral("MinhaRotina"), QString::fromUtf8(c.tipo), c.parametros);
        EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }), QString::fromUtf8(c.erro))
            << c.tipo << " " << c.parametros.join(u',').toStdString();
        // A refusal must not leave a requester behind, or the next window opened would take it for
        // its own.
        EXPECT_EQ(SolicitantePendenteDefinido(), nullptr) << c.tipo;
    }
}

TEST_F(ExecutarProgramaTest, EdicaoConvertidaAbreAEdicaoEmGridDaEntidade)
{
    Criar(QStringLiteral("create table Frota (idFrota integer primary key, Placa varchar(8))"));
    Entidade(1, QStringLiteral("Frota"), QStringLiteral("Veículos"));
    // Entidade has to match the NOME of a TabAgr row; that row's TITULO then gives the "Veículos"
    // of the window title.
    const int id = Programa(QStringLiteral("Frota"), QStringLiteral("Edição"), {"Versao=1", "Entidade=Frota"});
    QString titulo, tabela;
    // The title and table are copied while the modal window still exists, and Cancel closes it at
    // once. If no grid editor opens, both stay empty and the checks below fail.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        if (auto *e = qobject_cast<TEdicaoTabelaEmGrid *>(w)) {
            titulo = e->windowTitle();
            tabela = e->Tabela;
        }
        return int(ui::ModalResult::Cancel);
    });
    EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }), std::nullopt) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Veículos: Edição"));
    EXPECT_EQ(tabela, QStringLiteral("Frota"));
}

// Converted lookups and listings run over every row of the entity's table, named as an
// identifier.
TEST_F(ExecutarProgramaTest, ConsultaEListagemConvertidasRodamSobreATabela)
{
    Criar(QStringLiteral("create table Frota (idFrota integer primary key, Placa varchar(8))"));
    Entidade(1, QStringLiteral("Frota"), QStringLiteral("Veículos"));
    // The routines are called FrotaC and FrotaL, unlike the table, so the command checked below
    // can only have got "Frota" from the Entidade parameter.
    const int consulta = Programa(QStringLiteral("FrotaC"), QStringLiteral("Consulta"), {"Versao=1", "Entidade=Frota"});
    const int listagem = Programa(QStringLiteral("FrotaL"), QStringLiteral("Listagem"), {"Versao=1", "Entidade=Frota"});
    EXPECT_EQ(Erro([consulta] { ExecutarPrograma(nullptr, consulta, QStringLiteral("x")); }), std::nullopt);
    EXPECT_EQ(Erro([listagem] { ExecutarPrograma(nullptr, listagem, QStringLiteral("x")); }), std::nullopt);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    QStringList comandos, listagens;
    QList<QWidget *> abertas;
    // These windows are still open when the runner returns, so they are looked for among all
    // widgets instead of through a modal runner.
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *c = qobject_cast<TConsultaTabela *>(w)) {
            comandos << c->ComandoSQL;
            abertas << w;
        } else if (auto *r = qobject_cast<TRelatorioBase *>(w)) {
            listagens << r->windowTitle();
            abertas << w;
        }
    }
    // The table's name is bracketed as an identifier, and "order by 1" sorts by the first column,
    // here idFrota.
    EXPECT_EQ(comandos, QStringList{QStringLiteral("select * from [Frota] order by 1")});
    EXPECT_EQ(listagens.size(), 1);
    EXPECT_TRUE(listagens.value(0).contains(QStringLiteral("Veículos: Listagem"))) << listagens.join(u',').toStdString();
    // Deleted only after the search, since deleting inside the loop could leave dead child widgets
    // in the list being walked.
    qDeleteAll(abertas);
}

// The program's own tables are never an entity, even with a TabAgr row; a name without a row
// is no entity either.
TEST_F(ExecutarProgramaTest, EntidadeRecusaTabelasDoPrograma)
{
    Entidade(1, QStringLiteral("OPERADOR"), QStringLiteral("Operadores"));
    Entidade(2, QStringLiteral("CONFIG"), QStringLiteral("Configuração"));
    int aberturas = 0;
    // Counts every modal window, so the zero checked at the end shows that the refusals come
    // before anything is opened.
    ui::ScopedModalRunner operador([&](QWidget *) {
        ++aberturas;
        return int(ui::ModalResult::Cancel);
    });
    // OPERADOR and CONFIG have TabAgr rows and the others have none, yet the message is the same,
    // so this check doesn't depend on the entity being found. "operador" shows that case makes no
    // difference.
    for (const char *nome : {"OPERADOR", "operador", "CONFIG", "PERMISS", "SenhaAutorizador", "PrgAgr", "Opções"})
        EXPECT_EQ(Erro([nome] { ExecutarEntidade(QString::fromUtf8(nome), QStringLiteral("Edição")); }),
                  QStringLiteral("A tabela '%1' é do sistema e não pode ser aberta por uma rotina").arg(QString::fromUtf8(nome)));
    // The same refusal must come when the entity is named by a stored routine and not by a direct
    // call.
    const int id = Programa(QStringLiteral("Operadores"), QStringLiteral("Listagem"), {"Versao=1", "Entidade=OPERADOR"});
    EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }),
              QStringLiteral("A tabela 'OPERADOR' é do sistema e não pode ser aberta por uma rotina"));
    // The whole text is treated as one entity name; no row has it, so it comes back unchanged in
    // the not-found message.
    EXPECT_EQ(Erro([] { ExecutarEntidade(QStringLiteral("Frota]; drop table OPERADOR; --"), QStringLiteral("Consulta")); }),
              QStringLiteral("Entidade 'Frota]; drop table OPERADOR; --' não foi encontrada"));
    EXPECT_EQ(aberturas, 0);
}

// Not converted, an editing routine is a screen: its window comes from CriarFormDePrograma with
// the routine's parameters, and is shown.
TEST_F(ExecutarProgramaTest, EdicaoSemVersaoAbreATelaDaRotina)
{
    QWidget *criada = nullptr;
    int idRecebido = 0, quantidade = 0;
    QVariantList recebidos;
    QString solicitante;
    QObject *donoRecebido = nullptr;
    // The call returns the previous creator, which the guard below puts back even if an ASSERT
    // leaves the test early. The lambda refers to local variables, so it must not stay registered
    // after them.
    const TCriadorDeAutoEdicao anterior = DefinirCriadorDeAutoEdicao(
        [&](QObject *dono, int id, const QVariantList &parametros, int n, const QString &nome) -> QWidget * {
            idRecebido = id;
            recebidos = parametros;
            quantidade = n;
            solicitante = nome;
            donoRecebido = dono;
            // The main window is the parent, so TearDown frees this one with it.
            criada = new QWidget(principal.get(), Qt::Window);
            return criada;
        });
    auto restaurar = qScopeGuard([&] { DefinirCriadorDeAutoEdicao(anterior); });
    // Items are separated by "|" and the columns of each, name, type and value, by "~". There is
    // no Versao here, which is what sends the routine to the creator.
    const int id = Programa(QStringLiteral("Clientes"), QStringLiteral("Edição"),
                            {"Parâmetros=Limite~Numérico~1,5|Nome~Texto~Ana"});
    EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("imcClientes")); }), std::nullopt);
    ASSERT_NE(criada, nullptr);
    EXPECT_TRUE(criada->isVisible());
    EXPECT_EQ(idRecebido, id);
    EXPECT_EQ(quantidade, 2);
    // The list has 32 places however many parameters there are; the count of 2 tells how many are
    // filled.
    ASSERT_EQ(recebidos.size(), 32);
    EXPECT_EQ(recebidos[0], QVariant(1.5));
    EXPECT_EQ(recebidos[1], QVariant(QStringLiteral("Ana")));
    EXPECT_EQ(solicitante, QStringLiteral("imcClientes"));
    // The run was given no owner, and the main window took its place.
    EXPECT_EQ(donoRecebido, principal.get());
}

TEST_F(ExecutarProgramaTest, ParametrosIrregularesSaoRecusados)
{
    // "B~Texto" lacks its value column. Items are counted from zero, so the second one is reported
    // as item 1.
    const int id = Programa(QStringLiteral("Tela1"), QStringLiteral("Tela"), {"Parâmetros=A~Numérico~1|B~Texto"});
    EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }),
              QStringLiteral("Lista de parâmetros está com formato irregular no item 1: A~Numérico~1|B~Texto"));

    std::array<QVariant, 32> valores;
    // Starts at -1 so that the 0 expected for an empty list proves that the call wrote it.
    int quantidade = -1;
    TLibCamposAgregados::IniciarMatrizComParametros(QString(), valores, quantidade);
    EXPECT_EQ(quantidade, 0);
    // Caught by hand because Erro would cut off the part of the message that names the method.
    try {
        TLibCamposAgregados::IniciarMatrizComParametros(QStringLiteral("A~Texto~1~2"), valores, quantidade);
        ADD_FAILURE() << "four columns accepted";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Método: TLibCamposAgregados::IniciarMatrizComParametros")))
            << e.Mensagem().toStdString();
    }
}

TEST_F(ExecutarProgramaTest, ExecutorDoRelger)
{
    const QByteArray modelo = ModeloComTitulo();
    // Spaces around the version are ignored, and a statement of spaces counts as none. For
    // "Fastreport 3", a statement with a model gives ListaBase, a model alone Fastreport3, and
    // neither gives an empty name. Plain "DBX" needs neither of them, and a blank version with a
    // statement falls to ListaBaseFr2.
    const struct {
        int numero;
        const char *versao;
        const char *comando;
        bool comModelo;
        const char *executor;
    } casos[] = {
        {1, "DBX", "", false, "RelatorioSQLcomFr"},
        {2, " DBX estendida ", "select 1", true, "ListaBaseFrp4"},
        {3, "Fastreport 3", "  ", false, ""},
        {4, " Fastreport 3", "", true, "Fastreport3"},
        {5, "FreeReport", "", true, "Fastreport"},
        {6, "Fastreport 3", "select 1", true, "ListaBase"},
        {7, "", "select 1", false, "ListaBaseFr2"},
    };
    // All rows are written before the first lookup, so each answer has to be picked by its number.
    for (const auto &c : casos)
        Relger(c.numero, QString::fromUtf8(c.versao), QString::fromUtf8(c.comando), c.comModelo ? modelo : QByteArray());
    for (const auto &c : casos)
        EXPECT_EQ(ObterExecutorDoRelger(c.numero), QString::fromUtf8(c.executor)) << c.numero;
    // A number without a row gives an empty name and raises nothing; it is the runner that turns a
    // missing report into an error.
    EXPECT_EQ(ObterExecutorDoRelger(0), QString());
    EXPECT_EQ(ObterExecutorDoRelger(99), QString());
}

TEST_F(ExecutarProgramaTest, RelatorioSemComandoNemModeloNaoDeixaSolicitantePendente)
{
    // The row exists, so the message differs from the one for an unknown number: there is a
    // report, but nothing to run it with.
    Relger(5, QStringLiteral("Fastreport 3"), QString());
    const int id = Programa(QStringLiteral("Rel5"), QStringLiteral("Relatório"), {"Versao=1", "id=5"});
    EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }),
              QStringLiteral("Este relatório não está configurado adequadamente"));
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);
}

// "DBX" goes to the user SQL report window whatever its statement: it asks its parameters.
TEST_F(ExecutarProgramaTest, RelatorioDBXRodaNaJanelaDeRelatoriosSQL)
{
    Relger(7, QStringLiteral("DBX"), QString());
    // The parameter belongs to report 7 through idRELGER and gives the window something to ask
    // for.
    ModuloDados->ExecutarSQL(QStringLiteral(
        "insert into RELGERParams (idRELGER, Ordem, Legenda, Nome, Tipo) values (7, 1, 'Placa:', 'Placa', 'C')"));
    const int id = Programa(QStringLiteral("Rel7"), QStringLiteral("Relatório"), {"Versao=1", "id=7"});
    QStringList pedidos;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        if (qobject_cast<TRelatorioSQLcomFrTela *>(w))
            pedidos << w->windowTitle();
        return int(ui::ModalResult::Cancel);
    });
    // Cancelling the parameters is a normal end and raises nothing.
    EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }), std::nullopt);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral(" Frota : Parâmetros")});
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);
}

// A report kept as a model alone is loaded into the program's report object and previewed.
TEST_F(ExecutarProgramaTest, RelatorioSoComModeloEVisualizado)
{
    Relger(4, QStringLiteral("Fastreport 3"), QString(), ModeloComTitulo());
    const int id = Programa(QStringLiteral("Rel4"), QStringLiteral("Relatório"), {"Versao=1", "id=4"});
    EXPECT_EQ(Erro([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }), std::nullopt)
        << presenter.texts().join(u'\n').toStdString();
    // The preview is found by its object name under the main window, which owns it and frees it in
    // TearDown.
    auto *previa = principal->findChild<report::PreviewWindow *>(QStringLiteral("PreviaDoRelger"));
    ASSERT_NE(previa, nullptr);
    EXPECT_TRUE(previa->isVisible());
    EXPECT_EQ(previa->windowTitle(), QStringLiteral("Visualização de \"Frota\""));
    EXPECT_EQ(previa->report().pages.size(), 1u);
}

// "ItemDoMenu" runs a main-menu item through the dispatcher's checks; every refusal names the
// item and leaves no requester pending.
TEST_F(ExecutarProgramaTest, ItemDoMenuRecusado)
{
    RegistrarAcaoDeTeste();
    // Two separate checks are prepared: names in this list fail the operator's permission, while a
    // tag of -1 makes an item unavailable in this company. Each has its own message.
    janela.recusados << QStringLiteral("TabelaPaisListagem") << QStringLiteral("_MenuAgr_8_Vedado");
    DefinirTagDoItem(QStringLiteral("TabelaPaisConsulta"), -1);
    // The company's own items of the menu bar, made at run time, pass the same checks.
    QMenu *tabela = principal->menuBar()->findChild<QMenu *>(QStringLiteral("Tabela"));
    ASSERT_NE(tabela, nullptr);
    int cliques = 0;
    for (const char *nome : {"_MenuAgr_7_Livre", "_MenuAgr_8_Vedado", "_MenuAgr_9_Desligado"}) {
        QAction *doUsuario = tabela->addAction(QString::fromLatin1(nome));
        doUsuario->setObjectName(QString::fromLatin1(nome));
        RegistrarItemDinamico(doUsuario, [&cliques](QAction *) { ++cliques; });
    }
    DefinirTagDoItem(QStringLiteral("_MenuAgr_9_Desligado"), -1);
    // The allowed item runs first and counts one click. That proves that run-time items can be
    // run, so the count still being 1 at the end means that the two refused ones never were.
    const int livre = Programa(QStringLiteral("Livre"), QStringLiteral("Tela"), {"ItemDoMenu=_MenuAgr_7_Livre"});
    EXPECT_EQ(Erro([livre] { ExecutarPrograma(nullptr, livre, QStringLiteral("x")); }), std::nullopt);
    EXPECT_EQ(cliques, 1);
    const struct {
        const char *item;
        const char *erro;
    } casos[] = {
        {"NaoExiste", "Item de menu 'NaoExiste' não encontrado"},
        {"TabelaPais", "Item de menu 'TabelaPais' não tem evento 'OnClick' definido"},
        {"TabelaPaisListagem", "Operador sem permissão para o item de menu 'TabelaPaisListagem'"},
        {"TabelaPaisConsulta", "Item de menu 'TabelaPaisConsulta' não está disponível nesta empresa"},
        {"_MenuAgr_8_Vedado", "Operador sem permissão para o item de menu '_MenuAgr_8_Vedado'"},
        {"_MenuAgr_9_Desligado", "Item de menu '_MenuAgr_9_Desligado' não está disponível nesta empresa"},
    };
    for (const auto &c : casos) {
        const int id = Programa(QStringLiteral("Item"), QStringLiteral("Tela"), {QStringLiteral("ItemDoMenu=") + QString::fromUtf8(c.item)});
        // The full text is needed here, because the place appended to the message is checked as
        // well.
        const std::optional<QString> erro = ErroCompleto([id] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); });
        ASSERT_TRUE(erro.has_value()) << c.item;
        EXPECT_EQ(erro->section(QStringLiteral("\r\n\r\n"), 0, 0), QString::fromUtf8(c.erro)) << c.item;
        EXPECT_TRUE(erro->contains(QStringLiteral("Método: ExecutarPrograma\r\n"))) << erro->toStdString();
        EXPECT_EQ(SolicitantePendenteDefinido(), nullptr) << c.item;
    }
    EXPECT_FALSE(recebido.has_value());
    EXPECT_EQ(cliques, 1);
}

// The item's command finds the routine's requester pending: the item's name, the routine, its
// first 32 parameters typed and their count capped at 32. An error of the command reaches
// the caller and frees the requester.
TEST_F(ExecutarProgramaTest, ItemDoMenuRecebeOSolicitanteDaRotina)
{
    RegistrarAcaoDeTeste();
    QStringList linhas{QStringLiteral("Limite~Numérico~1,5"), QStringLiteral("Inicio~Data~02/03/2025 14:30"),
                       QStringLiteral("Nome~Texto~Ana, Bia")};
    // Adds P4 to P33 to the three typed parameters, 33 in all, one more than a requester holds.
    for (int i = 4; i <= 33; ++i)
        linhas << QStringLiteral("P%1~Texto~v%1").arg(i);
    // The item is written in lower case, and the requester is still expected to carry the menu's
    // own spelling, TabelaPaisEdicao.
    const int id = Programa(QStringLiteral("Paises"), QStringLiteral("Tela"),
                            {"ItemDoMenu=tabelapaisedicao", QStringLiteral("Parâmetros=") + linhas.join(u'|')});
    QWidget dono;
    EXPECT_EQ(Erro([&] { ExecutarPrograma(&dono, id, QStringLiteral("x")); }), std::nullopt)
        << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(recebido.has_value());
    EXPECT_EQ(recebido->Nome, QStringLiteral("TabelaPaisEdicao"));
    EXPECT_EQ(recebido->IdPrograma, id);
    // An owner that is given is kept as the component; the last run of this test passes none and
    // gets the main window.
    EXPECT_EQ(recebido->Componente.data(), &dono);
    EXPECT_EQ(recebido->QuantidadeDeParametros, 32);
    EXPECT_EQ(recebido->Parametros[0], QVariant(1.5));
    EXPECT_EQ(recebido->Parametros[1].toDateTime(), QDateTime(QDate(2025, 3, 2), QTime(14, 30)));
    EXPECT_EQ(recebido->Parametros[2], QVariant(QStringLiteral("Ana, Bia")));
    // The last place, index 31, holds the 32nd parameter; "v33" has been dropped.
    EXPECT_EQ(recebido->Parametros[31], QVariant(QStringLiteral("v32")));
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr) << "nobody took it: not left for a later window";

    std::array<QVariant, 32> valores;
    int quantidade = 0;
    TLibCamposAgregados::IniciarMatrizComParametros(linhas.join(u'|'), valores, quantidade);
    // The parser's count covers every item in the text, 33, though the array holds 32. Whoever
    // uses it as a limit over the array has to cap it first, as the runner does for the requester.
    EXPECT_EQ(quantidade, 33);

    // The usual shapes of the modules' actions hand the window the routine's requester too:
    // one that takes no request, and one that asks the request for it.
    for (int forma = 0; forma < 2; ++forma) {
        // Emptied before each run, or the copy from the previous one would satisfy the checks.
        recebido.reset();
        if (forma == 0)
            RegistrarAcaoDoMenu(itm::TabelaPaisEdicao, std::function<void()>([this] {
                                    if (TSolicitante *s = SolicitantePendenteDefinido())
                                        recebido = *s;
                                }));
        else
            RegistrarAcaoDoMenu(itm::TabelaPaisEdicao,
                                TAcaoDoMenu([this](const TPedidoDoMenu &pedido) { recebido = *pedido.Solicitante(); }));
        EXPECT_EQ(Erro([&] { ExecutarPrograma(&dono, id, QStringLiteral("x")); }), std::nullopt);
        ASSERT_TRUE(recebido.has_value()) << forma;
        EXPECT_EQ(recebido->IdPrograma, id) << forma;
        EXPECT_EQ(recebido->QuantidadeDeParametros, 32) << forma;
        EXPECT_EQ(recebido->Parametros[2], QVariant(QStringLiteral("Ana, Bia"))) << forma;
        EXPECT_EQ(SolicitantePendenteDefinido(), nullptr) << forma;
    }
    // The loop replaced the action, and only this one heeds the flag that makes it fail.
    RegistrarAcaoDeTeste();

    recebido.reset();
    falhar = true;
    EXPECT_EQ(Erro([&] { ExecutarPrograma(nullptr, id, QStringLiteral("x")); }), QStringLiteral("A janela falhou"));
    ASSERT_TRUE(recebido.has_value());
    EXPECT_EQ(recebido->Componente.data(), principal.get());
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);
}

// A Pascal routine runs to its end before the runner returns; one whose source fails raises
// and runs nothing. Its data module goes with the run.
TEST_F(ExecutarProgramaTest, RotinaPascal)
{
    const int boa = Programa(QStringLiteral("Avisar"), QStringLiteral("Pascal"), {},
                             QStringLiteral("var i: integer;\nbegin\n  for i := 1 to 2 do\n    Mostrar('Passo ' + IntToStr(i));\nend."));
    // The faulty assignment comes after Mostrar, so "feito" not being shown means that the source
    // is checked as a whole before any of it runs.
    const int quebrada = Programa(QStringLiteral("Quebrada"), QStringLiteral("Pascal"), {},
                                  QStringLiteral("begin\n  Mostrar('feito');\n  x := ;\nend."));
    // This source is valid and fails only while running, so its own exception text has to reach
    // the caller.
    const int comErro = Programa(QStringLiteral("ComErro"), QStringLiteral("Pascal"), {},
                                 QStringLiteral("begin\n  raise Exception.Create('Falhou no meio');\n  Mostrar('feito');\nend."));
    EXPECT_EQ(Erro([boa] { ExecutarPrograma(nullptr, boa, QStringLiteral("x")); }), std::nullopt);
    // Read straight after the call, with no event loop in between, so both messages must have been
    // shown before the runner returned.
    EXPECT_EQ(presenter.texts(), (QStringList{"Passo 1", "Passo 2"}));

    const std::optional<QString> erro = Erro([quebrada] { ExecutarPrograma(nullptr, quebrada, QStringLiteral("x")); });
    ASSERT_TRUE(erro.has_value());
    EXPECT_TRUE(erro->contains(QStringLiteral("Quebrada"))) << erro->toStdString();
    const std::optional<QString> falhou = Erro([comErro] { ExecutarPrograma(nullptr, comErro, QStringLiteral("x")); });
    ASSERT_TRUE(falhou.has_value());
    EXPECT_TRUE(falhou->contains(QStringLiteral("Falhou no meio"))) << falhou->toStdString();
    // The presenter keeps its texts across the three runs, so the same two entries mean that
    // neither failing routine showed anything.
    EXPECT_EQ(presenter.texts(), (QStringList{"Passo 1", "Passo 2"})) << "nothing after the failure";
    // Checked after one good and two failed runs, so the module must be gone on the error path
    // too.
    EXPECT_EQ(principal->findChild<QObject *>(QStringLiteral("ModuloDaRotina")), nullptr);
}

} // namespace
