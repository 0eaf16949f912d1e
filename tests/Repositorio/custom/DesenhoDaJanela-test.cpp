// Designing a window in debug mode from its customisation menu: new panels and tabs through
// the parameter dialog, stored and built at once; the placement rules of a new panel; fixed
// and free sizes and column widths, stored and replayed; the redesigned panels stored once a
// resize has settled.
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/WidgetEvents.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using testes_custom::Controle;
using testes_custom::Numero;

class DesenhoDaJanela : public testes_custom::JanelaDoRepositorio {
protected:
    // "Painel|Nome|Ordem|Parametros" of the routine's rows of a kind, in the order stored.
    QStringList Linhas(const QString &nome) const
    {
        auto q = testes_custom::Comando(QStringLiteral("select Painel, Nome, Ordem, Parametros from FormAgr where fkPrgAgr = :id "
                                                       "and Nome = :nome order by idFormAgr"),
                                        {{QStringLiteral("id"), idRotina}, {QStringLiteral("nome"), nome}});
        q->open();
        QStringList linhas;
        for (q->first(); !q->eof(); q->next())
            linhas << QStringList{q->field(0).asString(), q->field(1).asString(),
                                  q->field(2).isNull() ? QStringLiteral("null") : q->field(2).asString(), q->field(3).asString()}
                          .join(u'|');
        return linhas;
    }
    void Inserir(const QString &painel, const QString &nome, const QString &ordem, const QString &parametros = {},
                 const QString &fonte = {})
    {
        Criar(QStringLiteral("INSERT INTO FormAgr (fkPrgAgr, Painel, Nome, Ordem, Parametros, Fonte) VALUES (%1, '%2', '%3', %4, "
                             "'%5', '%6')")
                  .arg(idRotina)
                  .arg(painel, nome, ordem, parametros, fonte));
    }
    // The window as the main menu opens it, from the repository in debug mode; `montar` gives
    // it its designed controls before it is shown (and its stored rows are built).
    void Abrir(bool depuracao, const std::function<void(TJanela *)> &montar)
    {
        JanelaDoRepositorio::Abrir(depuracao);
        if (HasFatalFailure())
            return;
        montar(janela.get());
        janela->show();
        QCoreApplication::processEvents();
    }
    template <class T = QWidget>
    T *Achar(const QString &nome) const
    {
        return qobject_cast<T *>(ui::findComponent(janela.get(), nome));
    }
    // A right click on the control, then the menu's item; the item's caption.
    QString Escolher(QWidget *controle, const QString &item)
    {
        QMenu *menu = MenuDe(controle);
        if (!menu)
            return {};
        for (QAction *a : menu->actions())
            if (a->objectName() == item) {
                if (!a->isVisible() || !a->isEnabled())
                    return {};
                const QString legenda = a->text();
                a->trigger();
                menu->hide();
                return legenda;
            }
        return {};
    }
};

// Runs the parameter dialog as an operator would: `acao` sees what it offers and leaves it
// with OK or Cancelar.
class OperadorDoDialogo {
public:
    struct Vista {
        QString titulo, texto;
    };
    std::function<void(TEdicaoListaValores &)> acao;
    std::vector<Vista> vistas;

    static void Definir(TEdicaoListaValores &d, const QString &nome, const QString &valor)
    {
        const int i = d.edtDataInspector->indexOf(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        d.edtDataInspector->line(i).setText(valor);
    }

private:
    ui::ScopedModalRunner runner_{[this](QWidget *w) {
        auto *d = qobject_cast<TEdicaoListaValores *>(w);
        if (!d) {
            ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
            return int(ui::ModalResult::Cancel);
        }
        vistas.push_back({d->windowTitle(), d->ObterResultado()});
        if (acao)
            acao(*d);
        else
            d->btnOk->click();
        return d->result();
    }};
};

void JanelaComDados(TJanela *j)
{
    auto *dados = Controle<QFrame>(j, QStringLiteral("pnDados"), ui::Align::Client);
    auto *nome = new QLabel(QStringLiteral("Nome"), dados);
    nome->setObjectName(QStringLiteral("lbNome"));
    // Names the new panel must not take.
    Controle<QFrame>(j, QStringLiteral("SemNome"), ui::Align::Bottom);
    Controle<QFrame>(j, QStringLiteral("SemNome_1"), ui::Align::Bottom);
    auto *guias = Controle<QTabWidget>(j, QStringLiteral("pcGuias"), ui::Align::Top);
    guias->addTab(new QWidget, QStringLiteral("Geral"));
    guias->addTab(new QWidget, QStringLiteral("Outros"));
}

// Each panel and tab item opens the dialog on a free name and its kind's first values, stores
// a row ordered after the last modification (the field placements, redesigns and aggregated
// tables do not count) and builds it on the window at once; the next opening builds it again.
TEST_F(DesenhoDaJanela, PaineisEGuiasPeloDialogo)
{
    Inserir(QStringLiteral("pnOutro"), QStringLiteral("Campo editado"), QStringLiteral("50"),
            QStringLiteral("Tabela=País,Campo=Nome"));
    Inserir(QStringLiteral("pnOutro"), QStringLiteral("Redesenho de painel"), QStringLiteral("90"));
    Inserir(QStringLiteral("pnOutro"), QStringLiteral("Agregar tabelas"), QStringLiteral("70"));
    Abrir(true, JanelaComDados);
    auto *dados = Achar(QStringLiteral("pnDados"));
    auto *guias = Achar<QTabWidget>(QStringLiteral("pcGuias"));
    ASSERT_TRUE(dados && guias);
    EXPECT_EQ(motor->ObterNomeLivre(QStringLiteral("SemNome")), QStringLiteral("SemNome_2"));

    OperadorDoDialogo operador;
    ASSERT_EQ(Escolher(dados, QStringLiteral("ppiAcrescentarPainel")), QStringLiteral("Acrescentar painel"));
    ASSERT_EQ(operador.vistas.size(), 1u);
    EXPECT_EQ(operador.vistas[0].titulo, QStringLiteral("Acrescentar painel"));
    EXPECT_EQ(operador.vistas[0].texto, QStringLiteral("NovoPainel=SemNome_2"));
    EXPECT_EQ(Linhas(QStringLiteral("Acrescentar painel")),
              QStringList{QStringLiteral("pnDados|Acrescentar painel|10|NovoPainel=SemNome_2")});
    auto *novo = Achar(QStringLiteral("SemNome_2"));
    ASSERT_TRUE(novo);
    EXPECT_EQ(ui::vclClassName(novo), QStringLiteral("TScrollBox"));
    EXPECT_EQ(ui::align(novo), ui::Align::Left);

    ASSERT_FALSE(Escolher(dados, QStringLiteral("ppiPainelComGuias")).isEmpty());
    ASSERT_EQ(operador.vistas.size(), 2u);
    EXPECT_EQ(operador.vistas[1].texto, QStringLiteral("NovoPainel=SemNome_3,Titulo=Principal"));
    EXPECT_EQ(Linhas(QStringLiteral("Embutir em painel com guias")),
              QStringList{QStringLiteral("pnDados|Embutir em painel com guias|20|NovoPainel=SemNome_3,Titulo=Principal")});
    auto *embutido = Achar<QTabWidget>(QStringLiteral("SemNome_3"));
    ASSERT_TRUE(embutido);
    EXPECT_TRUE(embutido->isAncestorOf(dados));

    guias->setCurrentIndex(1);
    ASSERT_FALSE(Escolher(guias, QStringLiteral("ppiNovaGuia")).isEmpty());
    ASSERT_EQ(operador.vistas.size(), 3u);
    EXPECT_EQ(operador.vistas[2].texto, QStringLiteral("NovoPainel=SemNome_4,Titulo=Complemento,Ordem=3"));
    EXPECT_EQ(Linhas(QStringLiteral("Acrescentar guia")),
              QStringList{QStringLiteral("pcGuias|Acrescentar guia|30|NovoPainel=SemNome_4,Titulo=Complemento,Ordem=3")});
    ASSERT_EQ(guias->count(), 3);
    EXPECT_EQ(guias->tabText(2), QStringLiteral("Complemento"));
    EXPECT_TRUE(guias->widget(2)->isAncestorOf(Achar(QStringLiteral("SemNome_4"))));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    // Opened again, the window is built the same way.
    Abrir(true, JanelaComDados);
    ASSERT_TRUE(Achar(QStringLiteral("SemNome_2")) && Achar(QStringLiteral("SemNome_4")));
    ASSERT_TRUE(Achar<QTabWidget>(QStringLiteral("SemNome_3")));
    EXPECT_TRUE(Achar(QStringLiteral("SemNome_3"))->isAncestorOf(Achar(QStringLiteral("pnDados"))));
    EXPECT_EQ(Achar<QTabWidget>(QStringLiteral("pcGuias"))->tabText(2), QStringLiteral("Complemento"));
}

// A placement the rules refuse is shown and the dialog comes back with what was typed, until
// it passes or is cancelled; a cancel leaves the table and the window as they were.
TEST_F(DesenhoDaJanela, RegraRecusadaReabreODialogoECancelarNaoGrava)
{
    Abrir(true, JanelaComDados);
    auto *dados = Achar(QStringLiteral("pnDados"));
    ASSERT_TRUE(dados);

    OperadorDoDialogo operador;
    operador.acao = [&operador](TEdicaoListaValores &d) {
        if (operador.vistas.size() == 1) {
            OperadorDoDialogo::Definir(d, QStringLiteral("Onde"), QStringLiteral("Por baixo"));
            OperadorDoDialogo::Definir(d, QStringLiteral("Grid"), QStringLiteral("Sim"));
            d.btnOk->click();
        } else {
            d.btnCancelar->click();
        }
    };
    Escolher(dados, QStringLiteral("ppiAcrescentarPainel"));
    ASSERT_EQ(operador.vistas.size(), 2u);
    EXPECT_EQ(operador.vistas[1].texto, QStringLiteral("NovoPainel=SemNome_2,\"Onde=Por baixo\",Grid=Sim"));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Um grid não pode ser acrescentado por baixo\r\n"))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("TLibCamposAgregados::ValidarNovoPainel")));

    // Typed again into something the rules take, it is stored.
    operador.vistas.clear();
    erros.clear();
    operador.acao = [&operador](TEdicaoListaValores &d) {
        if (operador.vistas.size() == 1) {
            OperadorDoDialogo::Definir(d, QStringLiteral("Legenda"), QStringLiteral("Totais"));
            OperadorDoDialogo::Definir(d, QStringLiteral("Grid"), QStringLiteral("Sim"));
        } else {
            OperadorDoDialogo::Definir(d, QStringLiteral("Grid"), QStringLiteral("Não"));
        }
        d.btnOk->click();
    };
    Escolher(dados, QStringLiteral("ppiAcrescentarPainel"));
    ASSERT_EQ(operador.vistas.size(), 2u);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Um grid não pode ter legenda"))) << erros[0].toStdString();
    // Only the attempt that passed is stored; the one cancelled left nothing.
    EXPECT_EQ(Linhas(QStringLiteral("Acrescentar painel")),
              QStringList{QStringLiteral("pnDados|Acrescentar painel|10|NovoPainel=SemNome_2,Legenda=Totais")});
    ASSERT_TRUE(Achar(QStringLiteral("SemNome_2")));

    // Cancelled at once: no row, no component, the panel where it was.
    Abrir(true, JanelaComDados);
    dados = Achar(QStringLiteral("pnDados"));
    QWidget *paiAntes = dados->parentWidget();
    // The window's controls, not the menu made at its first opening.
    auto controles = [this] {
        QStringList nomes;
        for (QObject *o : ui::components(janela.get()))
            if (qobject_cast<QWidget *>(o) && !qobject_cast<QMenu *>(o))
                nomes << o->objectName();
        nomes.sort();
        return nomes;
    };
    const QStringList antes = controles();
    operador.vistas.clear();
    operador.acao = [](TEdicaoListaValores &d) { d.btnCancelar->click(); };
    Escolher(dados, QStringLiteral("ppiPainelComGuias"));
    EXPECT_EQ(operador.vistas.size(), 1u);
    EXPECT_TRUE(Linhas(QStringLiteral("Embutir em painel com guias")).isEmpty());
    EXPECT_EQ(controles(), antes);
    EXPECT_EQ(dados->parentWidget(), paiAntes);
}

// The row and its building go together: a modification the window cannot build is not stored.
TEST_F(DesenhoDaJanela, ModificacaoQueNaoSeConstroiNaoEhGravada)
{
    Abrir(true, JanelaComDados);
    auto *dados = Achar(QStringLiteral("pnDados"));
    ASSERT_TRUE(dados);
    // The menu's target, as a right click sets it; a tab only goes on a page control.
    ui::events(dados).onMouseDown(dados, ui::MouseButton::Right, ui::ssRight, QPoint(4, 4));
    ASSERT_EQ(motor->AlvoDoMenu(), dados);
    OperadorDoDialogo operador;
    try {
        motor->AcrescentarModificacao(QStringLiteral("Acrescentar guia"), QStringLiteral("Titulo=Complemento"), true);
        ADD_FAILURE() << "a tab was built on a panel";
    } catch (const std::exception &e) {
        EXPECT_TRUE(MensagemDaExcecao(e).startsWith(QStringLiteral("Componente 'pnDados' deve ser do tipo 'TPageControl'")))
            << MensagemDaExcecao(e).toStdString();
    }
    EXPECT_EQ(operador.vistas.size(), 1u);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from FormAgr")), 0);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    // The next one that builds is stored as usual.
    motor->AcrescentarModificacao(QStringLiteral("Acrescentar painel"), QString(), true);
    EXPECT_EQ(Linhas(QStringLiteral("Acrescentar painel")),
              QStringList{QStringLiteral("pnDados|Acrescentar painel|10|NovoPainel=SemNome_2")});
}

// The placement rules of a new panel, in their order, and the structures a panel may be added
// above or below.
TEST_F(DesenhoDaJanela, RegrasDeUmNovoPainel)
{
    QWidget raiz;
    raiz.setObjectName(QStringLiteral("raiz"));
    auto *sb = Controle<ui::ScrollBox>(&raiz, QStringLiteral("sbSolto"));
    auto *gb = Controle<QGroupBox>(&raiz, QStringLiteral("gbGrupo"));
    auto *gbSb = Controle<ui::ScrollBox>(gb, QStringLiteral("sbNoGrupo"));
    auto *gb2 = Controle<QGroupBox>(&raiz, QStringLiteral("gbGrade"));
    auto *gbGrid = Controle<ui::DatasetGrid>(gb2, QStringLiteral("grdNoGrupo"));
    auto *gb3 = Controle<QGroupBox>(&raiz, QStringLiteral("gbPainel"));
    auto *gbPn = Controle<QFrame>(gb3, QStringLiteral("pnNoGrupo"));
    auto *grid = Controle<ui::DatasetGrid>(&raiz, QStringLiteral("grdSolto"));
    auto *pn = Controle<QFrame>(&raiz, QStringLiteral("pnSolto"));
    auto *pc = Controle<QTabWidget>(&raiz, QStringLiteral("pcGuias"));
    auto *rotulo = Controle<QLabel>(&raiz, QStringLiteral("lbRotulo"));

    const QString acima = QStringLiteral("\"Onde=Por cima\""), abaixo = QStringLiteral("\"Onde=Por baixo\"");
    const QString naoAcima = QStringLiteral("Um painel não pode ser acrescentado por cima deste");
    const QString naoAbaixo = QStringLiteral("Um painel não pode ser acrescentado por baixo deste");
    struct Caso {
        const char *descricao;
        QWidget *alvo;
        QString parametros;
        QString mensagem; // empty: passes
        QString tipo = QStringLiteral("Acrescentar painel");
    };
    const Caso casos[] = {
        {"buttons in a grid", pn, QStringLiteral("Grid=Sim,Botões=a~b"), QStringLiteral("Um grid não pode conter botões")},
        {"buttons with a caption", pn, QStringLiteral("Legenda=X,Botões=a~b"),
         QStringLiteral("Um painel com botões não pode ter legenda")},
        {"a grid with a caption", pn, QStringLiteral("Grid=Sim,Legenda=X"),
         QStringLiteral("Um grid não pode ter legenda, para isto acrescente depois um painel com legenda por baixo do grid")},
        {"a blank caption is none", pn, QStringLiteral("Grid=Sim,\"Legenda=  \""), {}},
        {"only Sim is a grid", pn, QStringLiteral("Grid=sim,Legenda=X"), {}},
        {"buttons anywhere else", pn, QStringLiteral("Botões=a~b"), {}},
        {"a grid below", pn, QStringLiteral("Grid=Sim,") + abaixo, QStringLiteral("Um grid não pode ser acrescentado por baixo")},
        {"buttons above", pn, QStringLiteral("Botões=a~b,") + acima,
         QStringLiteral("Um painel de botões não pode ser acrescentado por cima nem por baixo")},
        {"buttons below", pn, QStringLiteral("Botões=a~b,") + abaixo,
         QStringLiteral("Um painel de botões não pode ser acrescentado por cima nem por baixo")},
        {"a caption above", pn, QStringLiteral("Legenda=X,") + acima,
         QStringLiteral("Um painel não pode ser acrescentado por cima de outro se tiver legenda")},
        {"a caption below", pn, QStringLiteral("Legenda=X,") + abaixo, {}},
        {"Sb above", sb, acima, naoAcima},
        {"Sb below", sb, abaixo, {}},
        {"GbSb above", gbSb, acima, naoAcima},
        {"GbSb below", gbSb, abaixo, naoAbaixo},
        {"Grid above", grid, acima, naoAcima},
        {"Grid below", grid, abaixo, {}},
        {"GbGrid above", gbGrid, acima, naoAcima},
        {"GbGrid below", gbGrid, abaixo, naoAbaixo},
        {"Gb above", gb, acima, {}},
        {"Gb below", gb, abaixo, naoAbaixo},
        {"Pn above", pn, acima, {}},
        {"Pn below", pn, abaixo, {}},
        {"GbPn above", gbPn, acima, {}},
        {"GbPn below", gbPn, abaixo, naoAbaixo},
        {"Pc above", pc, acima, QStringLiteral("Estrutura do painel 'pcGuias' é inválida: Pc")},
        {"Pc below", pc, abaixo, QStringLiteral("Estrutura do painel 'pcGuias' é inválida: Pc")},
        {"a side place does not look at the structure", pc, QStringLiteral("\"Onde=A direita\""), {}},
        {"a control of no known class", rotulo, acima, QStringLiteral("Painel 'lbRotulo' não pode ser modificado")},
        {"other kinds are not checked", pc, QStringLiteral("Grid=Sim,Botões=a~b,") + abaixo, {},
         QStringLiteral("Embutir em painel com guias")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        try {
            TLibCamposAgregados::ValidarNovoPainel(c.alvo, c.tipo, c.parametros);
            EXPECT_TRUE(c.mensagem.isEmpty()) << "passed";
        } catch (const std::exception &e) {
            const QString texto = MensagemDaExcecao(e);
            EXPECT_FALSE(c.mensagem.isEmpty()) << texto.toStdString();
            EXPECT_TRUE(texto.startsWith(c.mensagem + QStringLiteral("\r\n"))) << texto.toStdString();
            const QString metodo = c.alvo == rotulo ? QStringLiteral("ObterWcDeFundo") : QStringLiteral("ValidarNovoPainel");
            EXPECT_TRUE(texto.contains(QStringLiteral("TLibCamposAgregados::") + metodo)) << texto.toStdString();
        }
    }
}

// Two panels sharing a splitter, and a side panel alone.
void JanelaComPar(TJanela *j)
{
    auto *par = Controle<QFrame>(j, QStringLiteral("pnPar"), ui::Align::Client);
    auto *a = Controle<QFrame>(par, QStringLiteral("pnA"), ui::Align::Top);
    ui::setHeight(a, 100);
    Controle<ui::Splitter>(par, QStringLiteral("spPar"), ui::Align::Top);
    Controle<QFrame>(par, QStringLiteral("pnB"), ui::Align::Client);
    Controle<QFrame>(j, QStringLiteral("pnSozinho"), ui::Align::Left);
}

// A click hands the fixed size to the other panel of the pair and stores the row; opened
// again the window takes the same layout; a panel without partner changes nothing.
TEST_F(DesenhoDaJanela, FixarEVariarDimensao)
{
    Abrir(true, JanelaComPar);
    auto *a = Achar(QStringLiteral("pnA")), *b = Achar(QStringLiteral("pnB")), *sp = Achar(QStringLiteral("spPar"));
    ASSERT_TRUE(a && b && sp);

    EXPECT_EQ(Escolher(b, QStringLiteral("ppiFixarDimensao")), QStringLiteral("Fixar altura"));
    EXPECT_EQ(ui::align(b), ui::Align::Bottom);
    EXPECT_EQ(ui::align(sp), ui::Align::Bottom);
    EXPECT_EQ(ui::align(a), ui::Align::Client);
    EXPECT_EQ(Escolher(b, QStringLiteral("ppiFixarDimensao")), QStringLiteral("Variar altura"));
    EXPECT_EQ(ui::align(a), ui::Align::Top);
    EXPECT_EQ(ui::align(b), ui::Align::Client);
    EXPECT_EQ(Escolher(b, QStringLiteral("ppiFixarDimensao")), QStringLiteral("Fixar altura"));
    EXPECT_EQ(ui::align(b), ui::Align::Bottom);
    EXPECT_EQ(Linhas(QStringLiteral("Fixar dimensão")),
              (QStringList{QStringLiteral("pnB|Fixar dimensão|10|"), QStringLiteral("pnB|Fixar dimensão|30|")}));
    EXPECT_EQ(Linhas(QStringLiteral("Variar dimensão")), QStringList{QStringLiteral("pnB|Variar dimensão|20|")});
    QCoreApplication::processEvents();
    const QRect ra = ui::bounds(a), rb = ui::bounds(b), rs = ui::bounds(sp);

    // No partner: nothing moves, nothing is stored.
    auto *sozinho = Achar(QStringLiteral("pnSozinho"));
    const QRect rSozinho = ui::bounds(sozinho);
    EXPECT_EQ(Escolher(sozinho, QStringLiteral("ppiFixarDimensao")), QStringLiteral("Variar largura"));
    EXPECT_EQ(ui::align(sozinho), ui::Align::Left);
    EXPECT_EQ(ui::bounds(sozinho), rSozinho);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from FormAgr")), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    Abrir(true, JanelaComPar);
    a = Achar(QStringLiteral("pnA"));
    b = Achar(QStringLiteral("pnB"));
    sp = Achar(QStringLiteral("spPar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::align(a), ui::Align::Client);
    EXPECT_EQ(ui::align(sp), ui::Align::Bottom);
    EXPECT_EQ(ui::align(b), ui::Align::Bottom);
    EXPECT_EQ(ui::bounds(a), ra);
    EXPECT_EQ(ui::bounds(b), rb);
    EXPECT_EQ(ui::bounds(sp), rs);
}

// Each click inverts whether the columns follow the grid's width, in the grid's one row.
TEST_F(DesenhoDaJanela, LarguraDaColunaNumaLinhaSo)
{
    Abrir(true, [](TJanela *j) {
        auto *grade = Controle<ui::DatasetGrid>(j, QStringLiteral("grdItens"), ui::Align::Client);
        TModificacoesDaTela::AlterarOpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais, true);
    });
    auto *grade = Achar<ui::DatasetGrid>(QStringLiteral("grdItens"));
    ASSERT_TRUE(grade);
    EXPECT_EQ(Escolher(grade, QStringLiteral("ppiFixarLarguraDaColuna")), QStringLiteral("Fixar largura da coluna"));
    EXPECT_FALSE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais));
    EXPECT_EQ(Linhas(QStringLiteral("Ajustes em grid")), QStringList{QStringLiteral("grdItens|Ajustes em grid|null|LarguraColuna=Fixa")});
    EXPECT_EQ(Escolher(grade, QStringLiteral("ppiFixarLarguraDaColuna")), QStringLiteral("Variar largura da coluna"));
    EXPECT_TRUE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais));
    EXPECT_EQ(Linhas(QStringLiteral("Ajustes em grid")),
              QStringList{QStringLiteral("grdItens|Ajustes em grid|null|LarguraColuna=Variavel")});
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Resizing stores each redesigned panel once it has settled, and once more when the window
// closes with a resize pending; a row whose panel is missing keeps its text; outside debug
// mode nothing is written.
TEST_F(DesenhoDaJanela, RedesenhosGravadosQuandoORedimensionamentoAcaba)
{
    Inserir(QStringLiteral("pnDados"), QStringLiteral("Redesenho de painel"), QStringLiteral("null"));
    Inserir(QStringLiteral("pnSumiu"), QStringLiteral("Redesenho de painel"), QStringLiteral("null"), {}, QStringLiteral("[x]"));
    Criar(QStringLiteral("CREATE TABLE Gravacoes (idFormAgr INT);"
                         "CREATE TRIGGER trgGravacoes AFTER UPDATE OF Fonte ON FormAgr "
                         "BEGIN INSERT INTO Gravacoes (idFormAgr) VALUES (new.idFormAgr); END;"));
    const int dados = Numero(QStringLiteral("select idFormAgr from FormAgr where Painel = 'pnDados'"));
    auto gravacoes = [](int id) { return Numero(QStringLiteral("select count(*) from Gravacoes where idFormAgr = %1").arg(id)); };
    // Each resize delivered at once, so the wait restarts well before it can end.
    auto redimensionar = [this](int vezes) {
        for (int i = 0; i < vezes; ++i) {
            janela->resize(700 + 10 * i, 500 + 5 * i);
            QCoreApplication::processEvents();
        }
    };
    // Until the pending write happened (or a generous bound passed), then a little longer to
    // see that nothing more comes.
    auto esperarGravacao = [&](int id, int esperadas) {
        QElapsedTimer relogio;
        relogio.start();
        while (gravacoes(id) < esperadas && relogio.elapsed() < 10000)
            QTest::qWait(50);
        QTest::qWait(TLibCamposAgregados::EsperaDoRedimensionamento + 200);
    };

    Abrir(true, JanelaComDados);
    esperarGravacao(dados, 1);  // showing the window is its first resize
    Criar(QStringLiteral("DELETE FROM Gravacoes"));
    redimensionar(20);
    EXPECT_EQ(gravacoes(dados), 0) << "written while still resizing";
    esperarGravacao(dados, 1);
    EXPECT_EQ(gravacoes(dados), 1);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from Gravacoes")), 1);
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select Painel, Fonte from FormAgr where Nome = 'Redesenho de painel' order by Painel"));
    q.open();
    EXPECT_TRUE(q.field(1).asString().startsWith(QStringLiteral("[lbNome]"))) << q.field(1).asString().toStdString();
    q.next();
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("[x]"));
    q.close();

    // Closed while a resize waits: written then.
    redimensionar(2);
    janela->close();
    EXPECT_EQ(gravacoes(dados), 2);
    QTest::qWait(TLibCamposAgregados::EsperaDoRedimensionamento + 200);
    EXPECT_EQ(gravacoes(dados), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    Abrir(false, JanelaComDados);
    Criar(QStringLiteral("DELETE FROM Gravacoes"));
    redimensionar(5);
    QTest::qWait(TLibCamposAgregados::EsperaDoRedimensionamento + 200);
    janela->close();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from Gravacoes")), 0);
}

}
