/*
 * Runs works and average-cost menu items by name and checks what reaches the code behind them.
 * Recorders stand in for the windows: each writes the arguments it was given as one line in a
 * list, and the test compares that list with the expected text. Message boxes go to a recording
 * presenter, so a refusal is read back as text. Recorders and actions live in state shared by the
 * whole process and capture the fixture or locals of a test, so they have to be taken out again
 * before the next test.
 */
#include "Repositorio/forms/janela/Janela.h"
#include "Sf/ParametroDaEmpresa.h"
#include "mainwindow/servicos/ComandosComRegras.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/MdiHost.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// The works editor replaced by a recorder that shows a window named as the real one.
class EdicaoObra : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
        principal.show();
        // The recorder owns the requester it is handed and frees it on return. For mode 2,
        // operation "Obra" and item imcObraEdicao it writes "2 Obra por imcObraEdicao". It then
        // shows a window under the editor's own name, because the one-window rule looks for an
        // open editor.
        RegistrarEdicaoObra([this](int modo, const QString &operacao, std::unique_ptr<TSolicitante> s) {
            chamadas << QStringLiteral("%1 %2 por %3").arg(modo).arg(operacao, s->Nome);
            mostrar(NomeDaEdicaoObra(modo, operacao));
        });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so both the item actions and the creation hook must
        // be emptied before the fixture is destroyed.
        for (const TOperacaoDeObra &o : OperacoesDeObra())
            RegistrarAcaoDoMenu(o.Item, TAcaoDoMenu());
        CriarEdicaoObra() = nullptr;
        // The services keep plain pointers to the main window and its area; they are cleared while
        // both still exist, since the members are destroyed after this method.
        ui::setMainWindow(nullptr, nullptr);
    }
    // The name and the class name together mark the widget as an open works editor. The MDI area
    // wraps it in a subwindow and owns it from then on, so deleting the subwindow deletes the
    // widget too.
    QWidget *mostrar(const QString &nome)
    {
        auto *w = new QWidget;
        w->setObjectName(nome);
        ui::setVclClassName(w, QStringLiteral("TEdicaoObra"));
        area->addSubWindow(w)->show();
        return w;
    }
    QMainWindow principal;
    QMdiArea *area = nullptr;
    QStringList chamadas;
    ui::RecordingPresenter presenter;
};

// Each item's operation and mode: the argument table of the works items.
TEST_F(EdicaoObra, CadaItemAbreSuaOperacao)
{
    // In this table the items that begin with "imc" expect mode 2 and those that begin with "imm"
    // expect mode 1. Two items can share an operation: imcObraEdicao and immObraAcompanhamento
    // both open "Obra" and differ by mode.
    const std::pair<const char *, const char *> casos[] = {
        {"imcOrcamentoObraEdicao", "2 Orçamento por imcOrcamentoObraEdicao"},
        {"imcObraEdicao", "2 Obra por imcObraEdicao"},
        {"immEstornoAprovacaoObra", "1 Estorno por immEstornoAprovacaoObra"},
        {"immObraAcompanhamento", "1 Obra por immObraAcompanhamento"},
        {"immImportacaoOrcamento", "1 Importação por immImportacaoOrcamento"},
        {"immVincularComposicao", "1 Vinculação por immVincularComposicao"},
        {"immCriacaoComoCopia", "1 Cópia por immCriacaoComoCopia"},
        {"immEdicaoOrcamento", "1 Orçamento por immEdicaoOrcamento"},
        {"immAprovacaoOrcamento", "1 Aprovação por immAprovacaoOrcamento"},
    };
    for (const auto &[item, esperado] : casos) {
        // Closes the editor left by the previous case. With it still open, the next item would
        // meet the one-window rule and the recorder would not be called.
        qDeleteAll(area->subWindowList());
        chamadas.clear();
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item)));
        EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(esperado)});
    }
    // The window name is built from mode and operation: mode 2 puts "Manutencao" after
    // "EdicaoObra", and "Aprovação" loses its accents.
    EXPECT_EQ(NomeDaEdicaoObra(2, QStringLiteral("Aprovação")), QStringLiteral("EdicaoObraManutencaoAprovacao"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(EdicaoObra, UmaSoJanelaDeObra)
{
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("immEdicaoOrcamento")));
    QWidget *aberta = area->subWindowList().value(0)->widget();
    QWidget *outra = new QWidget;
    area->addSubWindow(outra)->show();
    // A second window is made active first, so that finding the editor active later proves the
    // command brought it forward. The area activates subwindows, not their contents, hence the
    // step up to the parent.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(outra->parentWidget()));
    // The same operation in the same mode comes forward.
    chamadas.clear();
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("immEdicaoOrcamento")));
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_EQ(area->activeSubWindow()->widget(), aberta);
    EXPECT_TRUE(presenter.texts().isEmpty());
    // Another operation, or the same in maintenance mode, is refused.
    for (const char *item : {"immAprovacaoOrcamento", "imcOrcamentoObraEdicao"}) {
        presenter.shown.clear();
        // A refusal by the command itself still returns true: the item was dispatched, and only
        // the message and the empty list show that nothing opened.
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item)));
        EXPECT_TRUE(chamadas.isEmpty()) << item;
        EXPECT_EQ(presenter.texts(), QStringList{"Janela para edição/manutenção de orçamento/obra já está ativa"}) << item;
    }
    // The editor and the unrelated window; neither the repeated command nor the refused ones added
    // another.
    EXPECT_EQ(area->subWindowList().size(), 2);
}

// The other works windows: each item gives its window its mode or its works flag.
TEST_F(EdicaoObra, JanelasDeObraRecebemOsArgumentosDoItem)
{
    const char *const nomes[] = {"Boletim", "ServicoObra", "ListagemDeObraAnalitico", "ListagemDeObra", "CustoUnitarioDoServico"};
    // The index doubles as the TJanelaDeObra value, so the names must stay in the order of that
    // enumeration. Values 0 and 1 are editors that take a mode and a works number; 2 to 4 are
    // reports that take a flag. The name is captured by value because it ends with each turn.
    for (int j = 0; j < 5; ++j) {
        const QString nome = QString::fromLatin1(nomes[j]);
        if (j < 2)
            RegistrarEditorDeObra(TJanelaDeObra(j), [this, nome](int modo, int obra, std::unique_ptr<TSolicitante> s) {
                chamadas << QStringLiteral("%1 modo %2 obra %3 por %4").arg(nome).arg(modo).arg(obra).arg(s->Nome);
            });
        else
            RegistrarRelatorioDeObra(TJanelaDeObra(j), [this, nome](bool obra, std::unique_ptr<TSolicitante> s) {
                chamadas << QStringLiteral("%1 %2 por %3").arg(nome, obra ? "obra" : "orçamento", s->Nome);
            });
    }
    const std::pair<const char *, const char *> casos[] = {
        {"imcBoletimObraEdicao", "Boletim modo 2 obra 0 por imcBoletimObraEdicao"},
        {"immBoletimObra", "Boletim modo 1 obra 0 por immBoletimObra"},
        {"imcServicoObraEdicao", "ServicoObra modo 2 obra 0 por imcServicoObraEdicao"},
        {"immEdicaoServicoObra", "ServicoObra modo 1 obra 0 por immEdicaoServicoObra"},
        {"imrDadosDaObraAnalitico", "ListagemDeObraAnalitico obra por imrDadosDaObraAnalitico"},
        {"imrDadosDaObraSintetico", "ListagemDeObra obra por imrDadosDaObraSintetico"},
        {"imrComposiaoDoCustoDireto", "CustoUnitarioDoServico obra por imrComposiaoDoCustoDireto"},
        {"imrDadosDoOrcamentoAnalitico", "ListagemDeObraAnalitico orçamento por imrDadosDoOrcamentoAnalitico"},
        {"imrDadosDoOrcamentoSintetico", "ListagemDeObra orçamento por imrDadosDoOrcamentoSintetico"},
        {"imrComposioDoCustoDireto", "CustoUnitarioDoServico orçamento por imrComposioDoCustoDireto"},
    };
    for (const auto &[item, esperado] : casos) {
        chamadas.clear();
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item))) << item;
        EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(esperado)});
    }
    // The composition's toolbar button stands for its movement item: mode 1.
    QAction itemDoMenu, botao;
    chamadas.clear();
    EXPECT_TRUE(ExecutarItemDoBotao(QStringLiteral("immEdicaoServicoObra"), &itemDoMenu, &botao));
    EXPECT_EQ(chamadas, QStringList{"ServicoObra modo 1 obra 0 por immEdicaoServicoObra"});
    // These items are cleared here because TearDown goes through OperacoesDeObra only, and their
    // recorders capture the fixture as well.
    for (const TItemDeJanelaDeObra &j : JanelasDeObra())
        RegistrarAcaoDoMenu(j.Item, TAcaoDoMenu());
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

class CustoMedio : public ModuloConectado {
protected:
    void TearDown() override
    {
        // The test's hook refers to a counter local to the test body, which is gone by now. A
        // function that does nothing takes its place, so the hook can still be called.
        CriarAtualizarCustoMedio() = [] {};
        RegistrarAcaoDoMenu(itm::immAtualizarCustoMedio, TAcaoDoMenu());
        // The commands made the lookup module on this connection.
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
};

TEST_F(CustoMedio, RecusaQuandoOCustoMedioSeAtualizaACadaMovimento)
{
    int atualizacoes = 0;
    CriarAtualizarCustoMedio() = [&] { ++atualizacoes; };
    // The action goes through AbrirAtualizarCustoMedio, which reads the company parameter and
    // either calls the counting hook or shows the refusal.
    RegistrarAcaoDoMenu(itm::immAtualizarCustoMedio, [] { AbrirAtualizarCustoMedio(); });
    // Each pair holds the parameter's value and whether the update runs. "s" and "S" both refuse,
    // so the comparison ignores case; "N" lets the hook run once.
    for (const auto &[valor, roda] : {std::pair{"s", false}, std::pair{"S", false}, std::pair{"N", true}}) {
        SCOPED_TRACE(valor);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCustoMedio", valor));
        presenter.shown.clear();
        atualizacoes = 0;
        EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("immAtualizarCustoMedio")));
        EXPECT_EQ(atualizacoes, roda ? 1 : 0);
        EXPECT_EQ(presenter.texts(), roda ? QStringList()
                                          : QStringList{"Atualização não pode ser executada porque o sistema está "
                                                        "configurado para fazê-la a cada movimento"});
    }
}

// An item whose handler is empty by design opens, says and leaves pending nothing.
TEST_F(CustoMedio, ItemVazioNaoFazNada)
{
    int vazios = 0;
    for (const TItemDeMenu &item : ItensDoMenu()) {
        // Tag -1 items are switched off and refuse before any handler.
        if (item.Forma != TFormaDoManipulador::Vazio || TagDoItem(QString::fromUtf8(item.Nome)) == -1)
            continue;
        ++vazios;
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromUtf8(item.Nome))) << item.Nome;
    }
    // Without this count the test would pass even if the filter above let no item through.
    EXPECT_GT(vazios, 0);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() || std::none_of(QApplication::topLevelWidgets().begin(),
                                                                          QApplication::topLevelWidgets().end(),
                                                                          [](QWidget *w) { return w->isVisible(); }));
}

}
