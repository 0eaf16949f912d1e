// Parameter lists edited against their templates: the nested values of one entry, the list
// editor's lines, defaults and checks, and the items window over the rows of a nested list.
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/core/Texto.h"
#include "support/ModuloConectado.h"

#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/RecordingPresenter.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The first choice doubles as the default: an entry without a Tipo reads as Pré-analisar, and that
// value is left out again when defaults are omitted.
const QString TiposSQL = QStringLiteral("Pré-analisar,Pós-analisar,Procedimento,Função,Vista,Apoio");

// Each pair is a template line, name and marker included, with its comma-separated choices. An
// empty second part means there are no choices. The order given here becomes the order of the
// editor's lines and of the resulting text.
TModeloDeParametros Modelo(std::initializer_list<std::pair<QString, QString>> linhas)
{
    TModeloDeParametros m;
    for (const auto &[linha, valores] : linhas)
        AcrescentarLinhaAoModelo(m, linha, valores);
    return m;
}

// Decodes each row before joining its columns with a bar, so a test can compare the columns
// themselves without depending on how the comma text quotes them.
QStringList Colunas(const QStringList &linhas)
{
    QStringList todas;
    for (const QString &l : linhas)
        todas << LerCommaText(l).join(u'|');
    return todas;
}

// Runs the modal windows as an operator would: the action of the window's kind, then the
// window's own result (none when the action left it open).
class Operador {
public:
    // A test sets the action for the kind of window it expects. If a window appears whose action
    // is empty, the runner records a failure and cancels it.
    std::function<void(TEdicaoListaValores &)> naLista;
    std::function<void(TEdicaoListaItens &)> nosItens;
    int vezesNaLista = 0;

private:
    // The runner's function keeps a pointer to this object and reads the actions at the time a
    // window opens. That is why a test can change naLista or nosItens between two calls. It also
    // serves nested windows: an items window opened from inside naLista comes back here and gets
    // nosItens.
    ui::ScopedModalRunner runner_{[this](QWidget *w) {
        if (auto *d = qobject_cast<TEdicaoListaValores *>(w); d && naLista) {
            // Counted before the action runs, so a test can prove that no editor opened by
            // comparing the count before and after.
            ++vezesNaLista;
            naLista(*d);
            return d->result();
        }
        if (auto *d = qobject_cast<TEdicaoListaItens *>(w); d && nosItens) {
            nosItens(*d);
            return d->result();
        }
        ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
        return int(ui::ModalResult::Cancel);
    }};
};

// Rows are split at "|" and columns at "~". A row is kept in memory as comma text, so "x~~z"
// becomes "x,,z" with its empty middle column still in place, and joining restores the original.
TEST(LinhasDeParametros, SepararEJuntar)
{
    struct Caso {
        const char *nome;
        QString valor;
        QStringList linhas;    // each the comma text of its columns
        QStringList colunas;   // each row's columns joined by "|" here
    };
    const Caso casos[] = {
        {"two rows of two", QStringLiteral("a~b|c~d"), {QStringLiteral("a,b"), QStringLiteral("c,d")},
         {QStringLiteral("a|b"), QStringLiteral("c|d")}},
        {"empty", QString(), {}, {}},
        {"one column", QStringLiteral("a"), {QStringLiteral("a")}, {QStringLiteral("a")}},
        {"empty column kept", QStringLiteral("x~~z"), {QStringLiteral("x,,z")}, {QStringLiteral("x||z")}},
        {"blanks and commas stay inside their column", QStringLiteral("Meu botão~Sair, já~Sim"),
         {QStringLiteral("\"Meu botão\",\"Sair, já\",Sim")}, {QStringLiteral("Meu botão|Sair, já|Sim")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList linhas = SepararLinhasDeParametros(c.valor);
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(Colunas(linhas), c.colunas);
        // Checks the way back on the same data. The empty value gives no rows, and no rows give
        // the empty value again.
        EXPECT_EQ(JuntarLinhasDeParametros(linhas), c.valor);
    }
}

TEST(LinhasDeParametros, AspasSePerdemEOTextoEhAparado)
{
    // A column with a double quote loses it once written; read back, it is a plain column.
    const QString escrito = JuntarLinhasDeParametros({QStringLiteral("\"diz \"\"sim\"\"\",\"b\"")});
    // The first column decodes to diz "sim" with its inner quotes. Joining drops those quotes and
    // puts a tilde before the second column.
    EXPECT_EQ(escrito, QStringLiteral("diz sim~b"));
    EXPECT_EQ(Colunas(SepararLinhasDeParametros(escrito)), QStringList{QStringLiteral("diz sim|b")});
    // A quote in a stored value no longer splits its column.
    EXPECT_EQ(Colunas(SepararLinhasDeParametros(QStringLiteral("x\"y~b"))), QStringList{QStringLiteral("x\"y|b")});
    // The whole text is trimmed: a last row of one blank column goes, blanks of the ends too.
    EXPECT_EQ(JuntarLinhasDeParametros({QStringLiteral("\" a\",\"b\""), QStringLiteral("\"\"")}), QStringLiteral("a~b"));
    // A trailing bar is not written back.
    EXPECT_EQ(JuntarLinhasDeParametros(SepararLinhasDeParametros(QStringLiteral("a~b|"))), QStringLiteral("a~b"));
}

// Collects the messages the editors show, so tests can read them instead of having an operator
// dismiss them.
class EdicaoListaValoresTest : public ::testing::Test {
protected:
    // Joins whatever was shown, so comparing it with one expected text also fails when a second
    // message appears.
    QString Mensagens() const { return presenter.texts().join(u'\n'); }
    ui::RecordingPresenter presenter;
};

TEST_F(EdicaoListaValoresTest, OResultadoSegueOModeloEOmiteOsPadroes)
{
    // The <Nome> marker turns the value into identifier form: "meu relatório" loses its accent and
    // its blank and becomes MeuRelatorio. Tipo has no marker, just a list of choices.
    const TModeloDeParametros sql = Modelo({{QStringLiteral("Nome=<Nome>"), {}}, {QStringLiteral("Tipo="), TiposSQL}});
    struct Caso {
        const char *nome;
        QString entrada;
        bool omitir;
        QString resultado;
    };
    const Caso casos[] = {
        {"only Nome given, defaults omitted", QStringLiteral("\"Nome=meu relatório\""), true, QStringLiteral("Nome=MeuRelatorio")},
        {"only Nome given, nothing omitted", QStringLiteral("\"Nome=meu relatório\""), false,
         QStringLiteral("Nome=MeuRelatorio,Tipo=Pré-analisar")},
        {"another choice is kept", QStringLiteral("Nome=Carga,Tipo=Vista"), true, QStringLiteral("Nome=Carga,Tipo=Vista")},
        {"an entry the template lacks is dropped", QStringLiteral("Extra=1,Nome=Carga,Tipo=Apoio"), true,
         QStringLiteral("Nome=Carga,Tipo=Apoio")},
        {"names are read without regard to case, written as the template's", QStringLiteral("nome=Carga,TIPO=Função"), false,
         QStringLiteral("Nome=Carga,Tipo=Função")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new operator for each pass; its runner is in force until the end of the pass.
        Operador operador;
        operador.naLista = [](TEdicaoListaValores &d) { d.btnOk->click(); };
        // The text is both input and output: the editor reads it, and after OK it holds the
        // result. A copy keeps the table of cases untouched.
        QString texto = c.entrada;
        EXPECT_TRUE(EditarListaDeValores(texto, sql, QStringLiteral("SQL"), c.omitir));
        EXPECT_EQ(texto, c.resultado);
    }
    EXPECT_TRUE(presenter.shown.empty()) << Mensagens().toStdString();

    // Blank values are omitted too; without omitting they stay, trimmed.
    const TModeloDeParametros livre = Modelo({{QStringLiteral("Legenda="), {}}, {QStringLiteral("Ordem="), {}}});
    // Preparar and ObterResultado work without the window being shown. A second Preparar on the
    // same window starts again from the text and settings it is given.
    TEdicaoListaValores d;
    d.Preparar(QStringLiteral("\"Legenda=  Sair  \""), livre, QStringLiteral("Botão"), true);
    EXPECT_EQ(d.ObterResultado(), QStringLiteral("Legenda=Sair"));
    d.Preparar(QStringLiteral("\"Legenda=  Sair  \""), livre, QStringLiteral("Botão"), false);
    EXPECT_EQ(d.ObterResultado(), QStringLiteral("Legenda=Sair,Ordem="));
}

// Extra=1 is not in the template and would be dropped by OK. Finding it still there shows that a
// cancel leaves the text wholly alone instead of writing it back in a cleaned form.
TEST_F(EdicaoListaValoresTest, CancelarDeixaOTextoComoEstava)
{
    Operador operador;
    operador.naLista = [](TEdicaoListaValores &d) {
        d.edtDataInspector->line(0).setText(QStringLiteral("Outro"));
        d.btnCancelar->click();
    };
    QString texto = QStringLiteral("Nome=Carga,Extra=1");
    EXPECT_FALSE(EditarListaDeValores(texto, Modelo({{QStringLiteral("Nome=<Nome>"), {}}}), QStringLiteral("SQL"), true));
    EXPECT_EQ(texto, QStringLiteral("Nome=Carga,Extra=1"));
}

TEST_F(EdicaoListaValoresTest, AsLinhasSeguemOsMarcadores)
{
    // One line for each kind the editor tells apart: read-only, nested list, choices, choices
    // starting with a blank, a single choice and free text.
    const TModeloDeParametros modelo = Modelo({
        {QStringLiteral("Tabela=<ReadOnly>"), {}},
        {QStringLiteral("Botões=<Lista de Botão>"), {}},
        {QStringLiteral("Modo de inicialização="), QStringLiteral("Plena,Rascunho")},
        {QStringLiteral("ColunaAnterior="), QStringLiteral(",Código,Nome")},
        {QStringLiteral("Unica="), QStringLiteral("Sim")},
        {QStringLiteral("Titulo="), {}},
    });
    TEdicaoListaValores d;
    // The text gives just Tabela and Titulo. The other lines show their defaults: "Plena" as first
    // choice, "Sim" as sole choice, and blank for Botões and ColunaAnterior.
    d.Preparar(QStringLiteral("Tabela=Cliente,Titulo=Nome"), modelo, QStringLiteral("Campo editado"), true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Campo editado"));
    ui::InspectorGrid &g = *d.edtDataInspector;
    ASSERT_EQ(g.count(), 6);
    // The captions as wide as the longest name (21 characters) by 5, and 30.
    EXPECT_EQ(g.captionWidth(), 21 * 5 + 30);

    struct Caso {
        int linha;
        const char *caption;
        bool somenteLeitura;
        ui::InspectorLine::Editor editor;
        QStringList lista;
        const char *texto;
    };
    using E = ui::InspectorLine::Editor;
    // The nested list is read-only as text but carries a button, because its value is changed
    // through the items window and not by typing.
    const Caso casos[] = {
        {0, "Tabela", true, E::Text, {}, "Cliente"},
        {1, "Botões", true, E::Ellipsis, {}, ""},
        {2, "Modo de inicialização", false, E::PickList, {"Plena", "Rascunho"}, "Plena"},
        // A blank first choice can be chosen back: the blank entry on top.
        {3, "ColunaAnterior", false, E::PickList, {"", "Código", "Nome"}, ""},
        // One choice is no list, but still the default.
        {4, "Unica", false, E::Text, {}, "Sim"},
        {5, "Titulo", false, E::Text, {}, "Nome"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caption);
        const ui::InspectorLine &l = g.line(c.linha);
        EXPECT_EQ(l.caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(l.readOnly(), c.somenteLeitura);
        EXPECT_EQ(l.editor(), c.editor);
        EXPECT_EQ(l.pickList(), c.lista);
        // Lines with a pick list accept nothing outside it; the other kinds must not claim such a
        // limit.
        EXPECT_EQ(l.onlyListed(), c.editor == E::PickList);
        EXPECT_EQ(l.text(), QString::fromUtf8(c.texto));
    }
}

TEST_F(EdicaoListaValoresTest, OKVerificaCadaLinha)
{
    // The linha of a case is an index into this template: 0 is the name, 1 the required value, 2 a
    // plain value and 3 the nested list.
    const TModeloDeParametros modelo = Modelo({
        {QStringLiteral("Nome=<Nome>"), {}},
        {QStringLiteral("Chave=<Obrigatorio>"), {}},
        {QStringLiteral("Legenda="), {}},
        {QStringLiteral("Botões=<Lista de Botão>"), {}},
    });
    struct Caso {
        const char *nome;
        int linha;
        QString texto;
        QString mensagem;   // empty: accepted
        QString gravado;    // the text after OK, when accepted
    };
    // Both endings follow the line's caption, so the expected message also proves which line
    // failed. Bars and tildes are refused because they separate rows and columns when a list is
    // nested; the Botões line holds such a list and must accept them.
    const QString barra = QStringLiteral(" não pode conter o caracter '|' nem o '~'");
    const QString branco = QStringLiteral(" não pode ficar em branco");
    // The name is converted before it is judged. "--" leaves nothing and counts as blank, while "2
    // notas" becomes "2Notas" and fails because an identifier cannot start with a digit.
    const Caso casos[] = {
        {"bar in a plain value", 2, QStringLiteral("a|b"), QStringLiteral("Legenda") + barra, {}},
        {"tilde in a plain value", 2, QStringLiteral("a~b"), QStringLiteral("Legenda") + barra, {}},
        {"bar in a required value", 1, QStringLiteral("x|"), QStringLiteral("Chave") + barra, {}},
        {"bars and tildes in a nested list", 3, QStringLiteral("ok~OK~Não|sair~Sair~Sim"), {},
         QStringLiteral("ok~OK~Não|sair~Sair~Sim")},
        {"blank required value", 1, QStringLiteral("   "), QStringLiteral("Chave") + branco, {}},
        {"blank name", 0, QString(), QStringLiteral("Nome") + branco, {}},
        {"a name of separators only", 0, QStringLiteral("--"), QStringLiteral("Nome") + branco, {}},
        {"a name that is no identifier", 0, QStringLiteral("2 notas"), QStringLiteral("'2Notas' não é um identificador válido"), {}},
        {"a name takes its identifier form", 0, QStringLiteral("preço de venda"), {}, QStringLiteral("PrecoDeVenda")},
        {"a blank plain value is fine", 2, QString(), {}, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEdicaoListaValores d;
        // The starting values pass the checks on their own, so the value set on the next line is
        // the one thing that can make OK fail.
        d.Preparar(QStringLiteral("Nome=Carga,Chave=id,Legenda=Sair"), modelo, QStringLiteral("Tela"), false);
        d.edtDataInspector->line(c.linha).setText(c.texto);
        // The dialog emits finished on closing, so -1 means it is still open, which a plain look
        // at its result could not tell.
        int fechou = -1;
        QObject::connect(&d, &QDialog::finished, [&](int r) { fechou = r; });
        presenter.shown.clear();
        d.btnOk->click();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(presenter.shown.empty()) << Mensagens().toStdString();
            EXPECT_EQ(fechou, int(ui::ModalResult::Ok));
            EXPECT_EQ(d.edtDataInspector->line(c.linha).text(), c.gravado);
            continue;
        }
        // One message; the window stays open on the failing line, even one never visited.
        EXPECT_EQ(Mensagens(), c.mensagem);
        EXPECT_EQ(fechou, -1);
        EXPECT_EQ(d.edtDataInspector->currentLine(), c.linha);
        // Cancelar closes without a word.
        presenter.shown.clear();
        d.btnCancelar->click();
        EXPECT_EQ(fechou, int(ui::ModalResult::Cancel));
        EXPECT_TRUE(presenter.shown.empty()) << Mensagens().toStdString();
    }
}

// The operator clicks another line: the one left is checked and, failing, taken back.
TEST_F(EdicaoListaValoresTest, ALinhaDeixadaEhVerificada)
{
    TEdicaoListaValores d;
    d.Preparar({}, Modelo({{QStringLiteral("Nome=<Nome>"), {}}, {QStringLiteral("Legenda="), {}}}), QStringLiteral("Botão"),
               false);
    d.show();
    // The clicks below aim at item rectangles, which have a reliable position once the window is
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ui::InspectorGrid &g = *d.edtDataInspector;
    // Clicks the middle of a line and then runs the pending events, so a check or a return to the
    // line left that was posted by the click has happened before the test looks.
    auto clicar = [&](int linha) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(linha, 0)).center());
        QCoreApplication::processEvents();
    };
    ASSERT_EQ(g.currentLine(), 0);
    // Nome is still blank, so leaving it is refused and the current line goes back to 0.
    clicar(1);
    EXPECT_EQ(Mensagens(), QStringLiteral("Nome não pode ficar em branco"));
    EXPECT_EQ(g.currentLine(), 0);

    presenter.shown.clear();
    // The value becomes acceptable here, so the next click may leave, and leaving is also what
    // rewrites it as BotaoSair.
    g.line(0).setText(QStringLiteral("botão sair"));
    clicar(1);
    EXPECT_TRUE(presenter.shown.empty()) << Mensagens().toStdString();
    EXPECT_EQ(g.currentLine(), 1);
    EXPECT_EQ(g.line(0).text(), QStringLiteral("BotaoSair"));

    // Typed into the editor and left with a click: what was typed is what is checked.
    clicar(0);
    // The in-place editor is the widget set on the line's index. Typing into it, unlike setText on
    // the line, leaves the text uncommitted until the line is left.
    auto *editor = qobject_cast<QLineEdit *>(g.indexWidget(g.model()->index(0, 0)));
    ASSERT_TRUE(editor);
    // Selects the old BotaoSair so that the typed text replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("a|b"));
    clicar(1);
    EXPECT_EQ(Mensagens(), QStringLiteral("Nome não pode conter o caracter '|' nem o '~'"));
    EXPECT_EQ(g.currentLine(), 0);
    // The name is still invalid at this point, and reject closes the window without checking it.
    d.reject();
}

TEST_F(EdicaoListaValoresTest, EnterPassaParaALinhaSeguinteENaUltimaConfirma)
{
    TEdicaoListaValores d;
    d.Preparar(QStringLiteral("Nome=Carga"),
               Modelo({{QStringLiteral("Nome=<Nome>"), {}}, {QStringLiteral("Legenda="), {}}}), QStringLiteral("Botão"), false);
    int fechou = -1;
    QObject::connect(&d, &QDialog::finished, [&](int r) { fechou = r; });
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The grid has two lines: the first Enter moves from 0 to 1 and leaves the dialog open, the
    // second finds no further line and acts as OK.
    QTest::keyClick(d.edtDataInspector, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.edtDataInspector->currentLine(), 1);
    EXPECT_EQ(fechou, -1);
    QTest::keyClick(d.edtDataInspector, Qt::Key_Return);
    EXPECT_EQ(fechou, int(ui::ModalResult::Ok));
    // Legenda stays in the result although blank, because the window was prepared without omitting
    // defaults.
    EXPECT_EQ(d.ObterResultado(), QStringLiteral("Nome=Carga,Legenda="));
}

TEST_F(EdicaoListaValoresTest, OBotaoDaListaAninhadaEditaAsLinhas)
{
    // The words after "Lista de" in the marker name the template for the nested rows, and the
    // items window shows them as its title, here "Botão".
    const TModeloDeParametros modelo = Modelo({{QStringLiteral("Nome=<Nome>"), {}}, {QStringLiteral("Botões=<Lista de Botão>"), {}}});
    Operador operador;
    QString titulo;
    QStringList mostrados;
    // Runs while the list editor's own action is still in progress, since pressing the line's
    // button opens the items window on top of it. What it sees is copied out, as the window is
    // checked after it has closed.
    operador.nosItens = [&](TEdicaoListaItens &itens) {
        titulo = itens.windowTitle();
        mostrados.clear();
        for (int i = 0; i < itens.lstItens->count(); ++i)
            mostrados << itens.lstItens->item(i)->text();
        itens.lstItens->setCurrentRow(0);
        itens.btnRemoverClick();
        itens.btnOk->click();
    };
    operador.naLista = [](TEdicaoListaValores &d) {
        d.edtDataInspector->line(1).pressButton();
        d.btnOk->click();
    };
    QString texto = QStringLiteral("Nome=Tela,\"Botões=ok~OK~Não|sair~Sair~Sim\"");
    EXPECT_TRUE(EditarListaDeValores(texto, modelo, QStringLiteral("Tela"), true));
    EXPECT_EQ(titulo, QStringLiteral("Botão"));
    // An item shows the first column of its row: "ok~OK~Não" is listed as "ok".
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("ok"), QStringLiteral("sair")}));
    EXPECT_EQ(texto, QStringLiteral("Nome=Tela,Botões=sair~Sair~Sim"));

    // Cancelled in the items window: the value stays.
    operador.nosItens = [](TEdicaoListaItens &itens) {
        itens.lstItens->setCurrentRow(0);
        itens.btnRemoverClick();
        itens.btnCancelar->click();
    };
    // The cancel concerns the inner window alone; the outer editor is still confirmed, so the call
    // answers true and the text keeps the one row left from before.
    EXPECT_TRUE(EditarListaDeValores(texto, modelo, QStringLiteral("Tela"), true));
    EXPECT_EQ(texto, QStringLiteral("Nome=Tela,Botões=sair~Sair~Sim"));
    EXPECT_TRUE(presenter.shown.empty()) << Mensagens().toStdString();
}

// Prepares the items window over three rows, with the operator ready for the editor it opens. The
// window changes linhas itself, so the tests read the outcome from that member and not from the
// window.
class EdicaoListaItensTest : public EdicaoListaValoresTest {
protected:
    void SetUp() override
    {
        linhas = SepararLinhasDeParametros(QStringLiteral("ok~OK~Não|sair~Sair~Sim|ajuda~Ajuda~Não"));
        janela.Preparar(linhas, QStringLiteral("Botão"));
        janela.show();
        // Without a laid-out window the rectangles used by SobreALinha would not be dependable
        // mouse targets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }
    QStringList Mostrados() const
    {
        QStringList nomes;
        for (int i = 0; i < janela.lstItens->count(); ++i)
            nomes << janela.lstItens->item(i)->text();
        return nomes;
    }
    // Gives the middle of a row in the coordinates of the list's viewport, the widget that mouse
    // and drop events are sent to. The row must exist.
    QPoint SobreALinha(int linha) const { return janela.lstItens->visualItemRect(janela.lstItens->item(linha)).center(); }
    QString Valor() const { return JuntarLinhasDeParametros(linhas); }

    // Declared before the window that works on it, so it is destroyed after that window.
    QStringList linhas;
    TEdicaoListaItens janela;
    Operador operador;
};

TEST_F(EdicaoListaItensTest, AcrescentarEditarERemover)
{
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Botão"));
    EXPECT_EQ(Mostrados(), (QStringList{QStringLiteral("ok"), QStringLiteral("sair"), QStringLiteral("ajuda")}));

    // A new row: one column per template entry, the untouched choice included.
    QStringList recebidos;
    operador.naLista = [&](TEdicaoListaValores &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Botão"));
        recebidos.clear();
        for (int i = 0; i < d.edtDataInspector->count(); ++i)
            recebidos << d.edtDataInspector->line(i).text();
        d.edtDataInspector->line(0).setText(QStringLiteral("novo botão"));
        d.btnOk->click();
    };
    janela.btnAdicionar->click();
    // The template of a button has two free values and one choice whose default is "Não". A new
    // row starts from those defaults.
    EXPECT_EQ(recebidos, (QStringList{QString(), QString(), QStringLiteral("Não")}));
    // The blank second column and the default third one are both stored. Columns are known by
    // position alone, so leaving one out would shift those after it.
    EXPECT_EQ(LerCommaText(linhas.last()), (QStringList{QStringLiteral("NovoBotao"), QString(), QStringLiteral("Não")}));
    EXPECT_EQ(Mostrados().last(), QStringLiteral("NovoBotao"));
    EXPECT_EQ(Valor(), QStringLiteral("ok~OK~Não|sair~Sair~Sim|ajuda~Ajuda~Não|NovoBotao~~Não"));

    // Editing a row gives its columns to the editor and stores three columns again; the name
    // comes back in identifier form.
    operador.naLista = [&](TEdicaoListaValores &d) {
        recebidos.clear();
        for (int i = 0; i < d.edtDataInspector->count(); ++i)
            recebidos << d.edtDataInspector->line(i).text();
        d.edtDataInspector->line(1).setText(QString());
        d.btnOk->click();
    };
    // The double click as the system delivers it: a click, then the second press.
    QTest::mouseClick(janela.lstItens->viewport(), Qt::LeftButton, {}, SobreALinha(1));
    QTest::mouseDClick(janela.lstItens->viewport(), Qt::LeftButton, {}, SobreALinha(1));
    // The columns of row 1 reach the editor by position: name, caption, choice.
    EXPECT_EQ(recebidos, (QStringList{QStringLiteral("sair"), QStringLiteral("Sair"), QStringLiteral("Sim")}));
    EXPECT_EQ(Valor(), QStringLiteral("ok~OK~Não|Sair~~Sim|ajuda~Ajuda~Não|NovoBotao~~Não"));

    // Cancelled in the editor: the row stays.
    operador.naLista = [](TEdicaoListaValores &d) {
        d.edtDataInspector->line(1).setText(QStringLiteral("Outra"));
        d.btnCancelar->click();
    };
    janela.lstItens->setCurrentRow(0);
    // Edits the current row directly, without the mouse. The editor is cancelled, so the first row
    // must stay as it was.
    janela.lstItensDblClick();
    EXPECT_EQ(JuntarLinhasDeParametros({linhas.first()}), QStringLiteral("ok~OK~Não"));

    // Row 2 is "ajuda", and its removal has to take the same position out of both the list shown
    // and linhas.
    janela.lstItens->setCurrentRow(2);
    janela.btnRemover->click();
    EXPECT_EQ(Mostrados(), (QStringList{QStringLiteral("ok"), QStringLiteral("Sair"), QStringLiteral("NovoBotao")}));
    EXPECT_EQ(Valor(), QStringLiteral("ok~OK~Não|Sair~~Sim|NovoBotao~~Não"));

    // With no line selected, removing and editing do nothing.
    const int antes = operador.vezesNaLista;
    // Row -1 leaves the list without a current row, the state in which both calls must return
    // without touching linhas.
    janela.lstItens->setCurrentRow(-1);
    janela.btnRemoverClick();
    janela.lstItensDblClick();
    EXPECT_EQ(operador.vezesNaLista, antes);
    EXPECT_EQ(linhas.size(), 3);
    EXPECT_TRUE(presenter.shown.empty()) << Mensagens().toStdString();
}

TEST_F(EdicaoListaItensTest, UmaLinhaDeTresColunasGuardaAsTres)
{
    QStringList parametros;
    TEdicaoListaItens itens;
    // A second items window, over an empty list of its own; the fixture's operator answers its
    // editor too.
    itens.Preparar(parametros, QStringLiteral("Parâmetro"));
    operador.naLista = [](TEdicaoListaValores &d) {
        d.edtDataInspector->line(0).setText(QStringLiteral("Ano"));
        d.btnOk->click();
    };
    itens.btnAdicionarClick();
    // Ano is typed, Numérico is the default of the second column and the third is blank. The
    // closing tilde is what keeps that blank column, so the row still splits into three.
    EXPECT_EQ(JuntarLinhasDeParametros(parametros), QStringLiteral("Ano~Numérico~"));
    EXPECT_EQ(LerCommaText(parametros.value(0)).size(), 3);
}

TEST_F(EdicaoListaItensTest, ArrastarMoveALinhaSelecionada)
{
    EXPECT_TRUE(janela.lstItensDragOver(SobreALinha(1)));
    // A point just above the lower edge of the list, expected to lie under the last row. The next
    // line makes sure of it, since a shorter list could have a row there.
    const QPoint abaixo(5, janela.lstItens->viewport()->height() - 2);
    ASSERT_FALSE(janela.lstItens->itemAt(abaixo));
    EXPECT_FALSE(janela.lstItensDragOver(abaixo));

    janela.lstItens->setCurrentRow(0);
    // The current row is the one moved. Dropping row 0 on row 2 puts "ok" last, and the two rows
    // it passes move up.
    janela.lstItensDragDrop(SobreALinha(2));
    EXPECT_EQ(Mostrados(), (QStringList{QStringLiteral("sair"), QStringLiteral("ajuda"), QStringLiteral("ok")}));
    EXPECT_EQ(Valor(), QStringLiteral("sair~Sair~Sim|ajuda~Ajuda~Não|ok~OK~Não"));
    // The selection follows the moved row, so the next drop needs no new choice: it takes row 2
    // back to 0 and restores the first order.
    EXPECT_EQ(janela.lstItens->currentRow(), 2);

    janela.lstItensDragDrop(SobreALinha(0));
    EXPECT_EQ(Valor(), QStringLiteral("ok~OK~Não|sair~Sair~Sim|ajuda~Ajuda~Não"));
    // Dropped where there is no line: nothing moves.
    janela.lstItensDragDrop(abaixo);
    EXPECT_EQ(Valor(), QStringLiteral("ok~OK~Não|sair~Sair~Sim|ajuda~Ajuda~Não"));

    // A drop that does not come from the list is refused.
    QMimeData dados;
    dados.setText(QStringLiteral("x"));
    janela.lstItens->setCurrentRow(0);
    // An event built by hand has no source widget, so it looks like a drag that began outside the
    // list. Row 0 is current, so accepting it would visibly move "ok".
    QDropEvent soltura(QPointF(SobreALinha(2)), Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, {});
    // sendEvent delivers at once, so the event can be examined on the next line.
    QCoreApplication::sendEvent(janela.lstItens->viewport(), &soltura);
    EXPECT_FALSE(soltura.isAccepted());
    EXPECT_EQ(Valor(), QStringLiteral("ok~OK~Não|sair~Sair~Sim|ajuda~Ajuda~Não"));
}

// Removing works on the caller's rows directly and Cancelar does not undo it; the false result is
// the caller's only sign. In the nested list test the value survives a cancel because the changed
// rows are not written back to the line.
TEST_F(EdicaoListaItensTest, AsLinhasMudamMesmoAoCancelar)
{
    QStringList botoes = SepararLinhasDeParametros(QStringLiteral("ok~OK~Não|sair~Sair~Sim"));
    operador.nosItens = [](TEdicaoListaItens &itens) {
        itens.lstItens->setCurrentRow(0);
        itens.btnRemoverClick();
        itens.btnCancelar->click();
    };
    EXPECT_FALSE(EditarListaDeItens(botoes, QStringLiteral("Botão")));
    EXPECT_EQ(JuntarLinhasDeParametros(botoes), QStringLiteral("sair~Sair~Sim"));
}

TEST_F(EdicaoListaValoresTest, AsJanelasGuardamOndeEstavam)
{
    const TModeloDeParametros modelo = Modelo({{QStringLiteral("Legenda="), {}}});
    {
        TEdicaoListaValores d;
        // The size before any placement has been restored, which differs from the 420 by 330 used
        // below, so the later check cannot pass by default.
        EXPECT_EQ(d.size(), QSize(357, 294));
        d.Preparar({}, modelo, QStringLiteral("Botão"), false);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.resize(420, 330);
        // This window is closed through OK and the items window below through Cancelar; both ways
        // must store the size.
        d.btnOk->click();
    }
    TEdicaoListaValores outra;
    outra.Preparar({}, modelo, QStringLiteral("Botão"), false);
    outra.show();
    // The second window was never resized by the test, so its size can come from nothing but the
    // stored placement.
    EXPECT_EQ(outra.size(), QSize(420, 330));
    outra.reject();

    QStringList linhas;
    {
        TEdicaoListaItens itens;
        EXPECT_EQ(itens.size(), QSize(171, 248));
        itens.Preparar(linhas, QStringLiteral("Botão"));
        itens.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&itens));
        itens.resize(200, 280);
        // The first items window ends with this block, before another one is opened to read back
        // its size.
        itens.btnCancelar->click();
    }
    TEdicaoListaItens itens;
    itens.Preparar(linhas, QStringLiteral("Botão"));
    itens.show();
    EXPECT_EQ(itens.size(), QSize(200, 280));
    itens.reject();
}

// The entity line offers the main tables of the company's database.
class EntidadeNaLista : public ModuloConectado {};

// Needs the connected fixture, as the choices come from the tables of a real database and not from
// the template.
TEST_F(EntidadeNaLista, AEntidadeOfereceAsTabelasPrincipais)
{
    const QStringList tabelas = ObterNomesDeTabelasPrincipais();
    // With at least two tables, the last one differs from the first, so choosing it further down
    // cannot be mistaken for a first-choice default.
    ASSERT_GE(tabelas.size(), 2);
    TEdicaoListaValores d;
    TModeloDeParametros modelo;
    AcrescentarLinhaAoModelo(modelo, QStringLiteral("Entidade=<Entidade>"));
    d.Preparar({}, modelo, QStringLiteral("Edição"), true);
    const ui::InspectorLine &l = d.edtDataInspector->line(0);
    EXPECT_EQ(l.editor(), ui::InspectorLine::Editor::PickList);
    EXPECT_EQ(l.pickList(), tabelas);
    // No entity is chosen for the operator, and none is written.
    EXPECT_EQ(l.text(), QString());
    // Defaults and blanks are omitted here, so an unchosen entity leaves no "Entidade=" behind.
    EXPECT_EQ(d.ObterResultado(), QString());
    d.Preparar(QStringLiteral("Entidade=") + tabelas.last(), modelo, QStringLiteral("Edição"), true);
    EXPECT_EQ(d.ObterResultado(), QStringLiteral("Entidade=") + tabelas.last());
}

}
