// The customisation menu of a window in debug mode: which items each kind of control gets and
// with which captions, the window's items on Shift+Ctrl, the controls it refuses, no menu
// outside debug mode, and the flash of the control it acts on.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/WidgetEvents.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

using testes_custom::Controle;

class MenuDeCustomizacao : public testes_custom::JanelaDoRepositorio {
protected:
    // A right click as the operator gives it; the captions the menu then shows.
    QStringList Clicar(QWidget *controle, ui::ShiftState shift = ui::ssRight)
    {
        QMenu *menu = MenuDe(controle, shift);
        if (!menu)
            return {};
        QStringList legendas;
        for (QAction *a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                legendas << a->text();
        return legendas;
    }
    QAction *Item(const QString &nome) const
    {
        for (QAction *a : janela->findChild<QMenu *>(QStringLiteral("ppmFormAgr"))->actions())
            if (a->objectName() == nome)
                return a;
        return nullptr;
    }
};

const QString EditarModificacoes = QStringLiteral("Editar modificações");
const QString ConsultarEstrutura = QStringLiteral("Consultar estrutura");

// Each kind of control gets its own items; sizes follow the alignment of the control or of
// its sibling panel, a control lying in a group box stands for it, and a panel holding a
// control the designer cannot take is neither redesigned nor given fields.
TEST_F(MenuDeCustomizacao, ItensPorTipoDeControle)
{
    Abrir(true);
    ASSERT_TRUE(janela->CompiladorPascal);
    auto *dados = Controle<QFrame>(janela.get(), QStringLiteral("pnDados"), ui::Align::Client);
    new QLabel(QStringLiteral("Nome"), dados);
    TModificacoesDaTela m(*motor);
    m.AplicarModificacao(dados, QStringLiteral("Acrescentar painel"),
                         QStringLiteral("NovoPainel=pnBotoes,\"Botões=btImprimir~Imprimir\""));
    m.AplicarModificacao(dados, QStringLiteral("Acrescentar painel"), QStringLiteral("NovoPainel=grdItens,Onde=Embaixo,Grid=Sim"));
    auto *botao = janela->findChild<QPushButton *>(QStringLiteral("btImprimir"));
    auto *grade = janela->findChild<ui::DatasetGrid *>(QStringLiteral("grdItens"));
    ASSERT_TRUE(botao && grade);

    auto *lado = Controle<QFrame>(janela.get(), QStringLiteral("pnLado"), ui::Align::Left);
    auto *lista = Controle<QFrame>(janela.get(), QStringLiteral("pnLista"), ui::Align::Top);
    Controle<QListWidget>(lista, QStringLiteral("lbItens"));
    auto *grupo = Controle<QGroupBox>(janela.get(), QStringLiteral("gbGrupo"), ui::Align::Bottom);
    auto *dentro = Controle<ui::ScrollBox>(grupo, QStringLiteral("sbDentro"), ui::Align::Client);
    auto *guias = Controle<QTabWidget>(janela.get(), QStringLiteral("pcGuias"));
    // Three controls in one parent: the free one's size is its sibling's to fix.
    auto *tres = Controle<QFrame>(janela.get(), QStringLiteral("pnTres"), ui::Align::Right);
    Controle<QFrame>(tres, QStringLiteral("pnEsquerda"), ui::Align::Top);
    Controle<ui::Splitter>(tres, QStringLiteral("spDivisao"), ui::Align::Top);
    auto *centro = Controle<QFrame>(tres, QStringLiteral("pnCentro"), ui::Align::Client);
    // The engine hooks the buttons and grids it builds in debug mode.
    motor->LigarMenuDeCustomizacao();
    for (QWidget *c : {static_cast<QWidget *>(botao), static_cast<QWidget *>(grade)})
        if (!ui::existingEvents(c) || !ui::existingEvents(c)->onMouseDown)
            ui::events(c).onMouseDown.set(ui::events(janela.get()).onMouseDown.handler());
    janela->show();

    const QString titulo = QStringLiteral("Definir título"), fechar = QStringLiteral("Forçar fechamento da janela");
    const QString acrescentar = QStringLiteral("Acrescentar painel"), embutir = QStringLiteral("Embutir em painel com guias");
    const QString redesenhar = QStringLiteral("Redesenhar painel");
    struct Caso {
        const char *descricao;
        QWidget *controle;
        ui::ShiftState shift;
        QStringList legendas;
    };
    const Caso casos[] = {
        {"Shift+Ctrl: the window, with its own events", dados, ui::ssRight | ui::ssShift | ui::ssCtrl,
         {titulo, QStringLiteral("Definir eventos"), EditarModificacoes, ConsultarEstrutura, fechar}},
        {"a button: its event", botao, ui::ssRight, {QStringLiteral("Definir evento"), EditarModificacoes, ConsultarEstrutura}},
        {"a grid below: its height varies, its columns follow the grid", grade, ui::ssRight,
         {acrescentar, embutir, QStringLiteral("Variar altura"), QStringLiteral("Fixar largura da coluna"),
          QStringLiteral("Definir eventos"), EditarModificacoes, ConsultarEstrutura}},
        {"a page control: a tab, and no size without a sibling", guias, ui::ssRight,
         {QStringLiteral("Acrescentar guia"), EditarModificacoes, ConsultarEstrutura}},
        {"an empty side panel", lado, ui::ssRight,
         {acrescentar, embutir, QStringLiteral("Variar largura"), redesenhar, EditarModificacoes, ConsultarEstrutura}},
        {"a panel with a list box: not redesigned", lista, ui::ssRight,
         {acrescentar, embutir, QStringLiteral("Variar altura"), EditarModificacoes, ConsultarEstrutura}},
        {"a group box", grupo, ui::ssRight,
         {acrescentar, embutir, QStringLiteral("Variar altura"), EditarModificacoes, ConsultarEstrutura}},
        {"a scroll box in a group box takes the group box's size", dentro, ui::ssRight,
         {acrescentar, embutir, QStringLiteral("Variar altura"), redesenhar, EditarModificacoes, ConsultarEstrutura}},
        {"a client panel beside a top one: fixes the sibling's height", centro, ui::ssRight,
         {acrescentar, embutir, QStringLiteral("Fixar altura"), redesenhar, EditarModificacoes, ConsultarEstrutura}},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(Clicar(c.controle, c.shift), c.legendas) << c.descricao;
        EXPECT_EQ(motor->AlvoDoMenu(), c.shift.testFlag(ui::ssCtrl) ? janela.get() : c.controle) << c.descricao;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    // Column widths fixed: the item offers to free them.
    TModificacoesDaTela::AlterarOpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais, false);
    EXPECT_TRUE(Clicar(grade).contains(QStringLiteral("Variar largura da coluna")));

    // With field objects on the window, panels the designer takes and grids offer their fields.
    db::Dataset paises(QStringLiteral("qryPais"));
    paises.setConnection(&ModuloDados->Empresa);
    paises.setSql(QStringLiteral("select * from País"));
    paises.open();
    motor->CriarObjetosDosCamposDoDataSet(paises);
    const QString campos = QStringLiteral("Definir campos para exibição");
    EXPECT_EQ(Clicar(lado).value(0), campos);
    EXPECT_EQ(Clicar(grade).value(0), campos);
    EXPECT_FALSE(Clicar(lista).contains(campos));
    EXPECT_FALSE(Clicar(guias).contains(campos));

    // Every item a panel shows works: fields, panels, tabs, sizes, the design and the structure;
    // on the window the title, the events and the forced closing.
    Clicar(lado);
    for (const char *nome : {"ppiDefinirCamposParaEdicao", "ppiAcrescentarPainel", "ppiPainelComGuias", "ppiFixarDimensao",
                             "ppiEditarModificacoes", "ppiRedesenharPainel", "ppiPropriedades"})
        EXPECT_TRUE(Item(QString::fromLatin1(nome))->isEnabled()) << nome;
    Clicar(janela.get(), ui::ssRight | ui::ssShift | ui::ssCtrl);
    for (const char *nome : {"ipmDefinirTitulo", "ppiDefinirEventos", "ppiForcarFechamento"})
        EXPECT_TRUE(Item(QString::fromLatin1(nome))->isEnabled()) << nome;
}

// A tab sheet, or any control that is not one the customisation changes, is refused with
// the reason and no menu; a Shift+Ctrl click on it is the window's.
TEST_F(MenuDeCustomizacao, ControleQueNaoPodeSerModificado)
{
    Abrir(true);
    auto *folha = Controle<QFrame>(janela.get(), QStringLiteral("tsGeral"), ui::Align::Client);
    ui::setVclClassName(folha, QStringLiteral("TTabSheet"));
    motor->LigarMenuDeCustomizacao();
    janela->show();
    EXPECT_TRUE(Clicar(folha).isEmpty());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Painel 'tsGeral' não pode ser modificado"))) << erros[0].toStdString();
    EXPECT_EQ(Clicar(folha, ui::ssRight | ui::ssShift | ui::ssCtrl).value(0), QStringLiteral("Definir título"));
    EXPECT_EQ(erros.size(), 1);
}

// Outside debug mode a right click never opens the menu.
TEST_F(MenuDeCustomizacao, ForaDoModoDeDepuracaoNaoHaMenu)
{
    Abrir(false);
    auto *lado = Controle<QFrame>(janela.get(), QStringLiteral("pnLado"), ui::Align::Left);
    ui::events(lado).onMouseDown.set(ui::events(janela.get()).onMouseDown.handler());
    janela->show();
    EXPECT_TRUE(Clicar(lado).isEmpty());
    EXPECT_TRUE(Clicar(janela.get(), ui::ssRight | ui::ssShift | ui::ssCtrl).isEmpty());
    EXPECT_FALSE(motor->AlvoDoMenu());

    // Debug mode is the administrators': anyone else's right click opens nothing either.
    Abrir(true);
    auto *painel = Controle<QFrame>(janela.get(), QStringLiteral("pnLado"), ui::Align::Left);
    motor->LigarMenuDeCustomizacao();
    janela->show();
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    EXPECT_TRUE(Clicar(painel).isEmpty());
    ModuloDados->UsuarioOperador = operador;
    EXPECT_FALSE(Clicar(painel).isEmpty());
}

// The control the menu acts on turns yellow for half a second without holding the program up;
// a second flash meanwhile does not take the yellow for its look; a page control keeps its look.
TEST_F(MenuDeCustomizacao, DestaqueVoltaDepoisDoTemporizador)
{
    Abrir(true);
    auto *lado = Controle<QFrame>(janela.get(), QStringLiteral("pnLado"), ui::Align::Left);
    auto *guias = Controle<QTabWidget>(janela.get(), QStringLiteral("pcGuias"));
    motor->LigarMenuDeCustomizacao();
    janela->show();
    const QColor antes = lado->palette().color(lado->backgroundRole());
    const QColor amarelo(255, 255, 0);
    ASSERT_NE(antes, amarelo);
    const QColor corDasGuias = guias->palette().color(guias->backgroundRole());

    ASSERT_FALSE(Clicar(lado).isEmpty());
    EXPECT_EQ(lado->palette().color(lado->backgroundRole()), amarelo) << "the click returns while it is yellow";
    EXPECT_TRUE(lado->autoFillBackground());
    TLibCamposAgregados::DestacarControle(lado);
    Clicar(guias);
    EXPECT_EQ(guias->palette().color(guias->backgroundRole()), corDasGuias);

    QTest::qWait(650);
    EXPECT_EQ(lado->palette().color(lado->backgroundRole()), antes);
    EXPECT_FALSE(lado->autoFillBackground());
    EXPECT_FALSE(lado->testAttribute(Qt::WA_SetPalette)) << "it takes its parent's colours again";

    // A control with its own colour gets it back.
    QPalette propria = lado->palette();
    propria.setColor(lado->backgroundRole(), Qt::blue);
    lado->setPalette(propria);
    TLibCamposAgregados::DestacarControle(lado);
    EXPECT_EQ(lado->palette().color(lado->backgroundRole()), amarelo);
    QTest::qWait(650);
    EXPECT_EQ(lado->palette().color(lado->backgroundRole()), QColor(Qt::blue));
}

}
