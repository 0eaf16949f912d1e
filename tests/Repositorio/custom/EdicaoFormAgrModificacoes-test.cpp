// The screen modifications editor: a screen's stored changes on three tabs, the clicked
// control's rows standing out, an order typed or a row deleted written at once, and the
// warning to open the screen again only after a change.
#include "Repositorio/custom/EdicaoFormAgrModificacoes.h"
#include "JanelasDeTeste.h"

#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>

namespace {

using testes_custom::Contar;
using testes_custom::Executar;
using testes_custom::MensagemDe;
using testes_custom::Numero;

// Writes FormAgr rows for the routine idRotina straight into the database, then reads the editor's
// grids through Coluna and Destacada. Rows must be inserted before the editor is built, as the
// tests expect them in its grids right after construction.
class ModificacoesDeTela : public testes_custom::JanelaDoRepositorio {
protected:
    void Modificacao(const char *painel, const char *nome, const char *parametros, int ordem, const char *fonte = nullptr)
    {
        Executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem, Fonte) "
                                "values (:fk, :Painel, :Nome, :Parametros, :Ordem, :Fonte)"),
                 {{QStringLiteral("fk"), idRotina},
                  {QStringLiteral("Painel"), painel ? QVariant(QString::fromUtf8(painel)) : QVariant(QMetaType(QMetaType::QString))},
                  {QStringLiteral("Nome"), QString::fromUtf8(nome)},
                  {QStringLiteral("Parametros"), QString::fromUtf8(parametros)},
                  {QStringLiteral("Ordem"), ordem},
                  {QStringLiteral("Fonte"), fonte ? QVariant(QString::fromUtf8(fonte)) : QVariant(QMetaType(QMetaType::QString))}});
    }
    // Reads the cells from top to bottom, so a comparison checks row order and contents together.
    // A cell item must exist in that column for each row, since its pointer is used directly.
    static QStringList Coluna(const QTableWidget *g, int c)
    {
        QStringList t;
        for (int i = 0; i < g->rowCount(); ++i)
            t << g->item(i, c)->text();
        return t;
    }
    static bool Destacada(const QTableWidget *g, int linha, int coluna)
    {
        return g->item(linha, coluna)->background().color() == QColor(Qt::cyan);
    }
};

TEST_F(ModificacoesDeTela, TresGuiasComAsLinhasDoControleEmDestaque)
{
    {
        TEdicaoFormAgrModificacoes vazia(nullptr, idRotina, QString());
        EXPECT_FALSE(vazia.grdVisual->isEnabled());
        EXPECT_FALSE(vazia.grdCamposEditados->isEnabled());
        EXPECT_FALSE(vazia.grdOutras->isEnabled());
        // Cleared just before closing, so the check that follows speaks of the close alone.
        presenter.shown.clear();
        vazia.reject();
        EXPECT_EQ(presenter.texts(), QStringList{}) << "nothing changed, nothing to warn of";
    }
    Modificacao("EdicaoPais", "Acrescentar painel", "NovoPainel=pnNovo,Onde=Embaixo", 20);
    Modificacao("pgcDados", "Acrescentar guia", "NovoPainel=tsMais,Titulo=Mais", 10);
    Modificacao("pnNovo", "Campo editado", "Tabela=PAIS,Campo=NOME", 10);
    Modificacao("pnNovo", "Redesenho de painel", "", 0, "NOME.Left=10");
    // Order 5 would put this row first on the visual tab if rows without a panel were listed
    // there. The expected names start with the row of order 10, which shows it was left out.
    Modificacao(nullptr, "Acrescentar painel", "NovoPainel=pnSemPainel", 5);
    // The third argument names the clicked control. Two rows have pnNovo as their panel and one
    // mentions it in its parameters, and these are the rows expected to stand out.
    TEdicaoFormAgrModificacoes janela(nullptr, idRotina, QStringLiteral("pnNovo"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Modificações de tela: Edição"));
    EXPECT_EQ(janela.pgcModificacoes->currentIndex(), 0);
    EXPECT_EQ(Coluna(janela.grdVisual, 2), (QStringList{"Acrescentar guia", "Acrescentar painel"})) << "by order, with a panel";
    // The column layout differs by tab: the parameters are column 2 here, while column 2 of
    // grdVisual holds the modification's name and column 3 of grdOutras the source text.
    EXPECT_EQ(Coluna(janela.grdCamposEditados, 2), QStringList{"Tabela=PAIS,Campo=NOME"});
    EXPECT_EQ(Coluna(janela.grdOutras, 3), QStringList{"NOME.Left=10"});
    // Row 1 belongs to panel EdicaoPais, so its panel cell stays plain and the parameter cell is
    // coloured for NovoPainel=pnNovo. Row 0 mentions neither and stays plain there.
    EXPECT_TRUE(Destacada(janela.grdVisual, 1, 3)) << "its parameters name the control";
    EXPECT_FALSE(Destacada(janela.grdVisual, 1, 1));
    EXPECT_FALSE(Destacada(janela.grdVisual, 0, 3));
    EXPECT_TRUE(Destacada(janela.grdCamposEditados, 0, 0));
    EXPECT_TRUE(Destacada(janela.grdOutras, 0, 0));
    // Only the order is typed in a cell; the redesign text goes through its memo.
    EXPECT_TRUE(janela.grdVisual->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(janela.grdVisual->item(0, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(janela.grdOutras->item(0, 3)->flags() & Qt::ItemIsEditable);

    // A field edited on a panel the screen no longer has keeps its parameters.
    EXPECT_EQ(MensagemDe([&] { janela.EditarParametros(janela.grdCamposEditados, 0); }),
              QStringLiteral("Painel 'pnNovo' não encontrado na tela"));
}

TEST_F(ModificacoesDeTela, OrdemDigitadaEExclusaoGravamNaHoraEAvisamAoFechar)
{
    Modificacao("EdicaoPais", "Acrescentar painel", "NovoPainel=pnNovo", 20);
    Modificacao("EdicaoPais", "Acrescentar guia", "NovoPainel=tsMais", 10);
    Modificacao("pnNovo", "Redesenho de painel", "", 0, "NOME.Left=10");
    TEdicaoFormAgrModificacoes janela(nullptr, idRotina, QString());
    // Row 1 is the panel stored with order 20, because the list is sorted by order. Setting the
    // item's text raises the same change signal as typing in the cell.
    janela.grdVisual->item(1, 0)->setText(QStringLiteral("5"));
    EXPECT_EQ(Numero(QStringLiteral("select Ordem from FormAgr where Nome='Acrescentar painel'")), 5);
    // The cell cannot be edited by hand, but setText on the item goes past that flag and still
    // raises the change that stores the text.
    janela.grdOutras->item(0, 3)->setText(QStringLiteral("NOME.Left=20"));
    EXPECT_EQ(Contar(QStringLiteral("FormAgr where Fonte like 'NOME.Left=20%'")), 1);

    // An order that is no integer is refused and the stored one shown again.
    presenter.shown.clear();
    // The rows are not sorted again after the 5 typed above, so row 0 is still the tab with order
    // 10 and row 1 the panel with order 5.
    janela.grdVisual->item(0, 0)->setText(QStringLiteral("dez"));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("'dez' não é um número inteiro válido")});
    EXPECT_EQ(Numero(QStringLiteral("select Ordem from FormAgr where Nome='Acrescentar guia'")), 10);
    EXPECT_EQ(Coluna(janela.grdVisual, 0), (QStringList{"10", "5"})) << "the stored order shown again";

    // A deletion asks; No keeps the row.
    presenter.answers << ui::ModalResult::No << ui::ModalResult::Yes;
    EXPECT_FALSE(janela.ExcluirLinha(janela.grdVisual, 0));
    EXPECT_EQ(Contar(QStringLiteral("FormAgr")), 3);
    EXPECT_TRUE(janela.ExcluirLinha(janela.grdVisual, 0));
    EXPECT_EQ(Contar(QStringLiteral("FormAgr where Nome='Acrescentar guia'")), 0);
    EXPECT_EQ(janela.grdVisual->rowCount(), 1);

    presenter.shown.clear();
    // The orders, the source and the deletion have all been written by now, so closing gives the
    // warning even though it goes through reject.
    janela.reject();
    EXPECT_EQ(presenter.texts(),
              QStringList{QStringLiteral("É necessário fechar e reabrir a tela para que as modificações sejam efetivadas")});

    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    // The refusal comes from the constructor, so no window has to be shown to obtain the message.
    EXPECT_EQ(MensagemDe([&] { TEdicaoFormAgrModificacoes outra(nullptr, idRotina, QString()); }),
              QStringLiteral("Somente um administrador pode editar as modificações de tela"));
    ModuloDados->UsuarioOperador = operador;
}

TEST_F(ModificacoesDeTela, FonteNoMemoRecusaUmInteiroQueNaoSeLeEEnterVaiAProximaColuna)
{
    Modificacao("pnNovo", "Redesenho de painel", "", 0, "[edNome],Left=10");
    TEdicaoFormAgrModificacoes janela(nullptr, idRotina, QString());
    // Captured by reference, so one runner serves the whole loop: each case sets the text here and
    // the memo receives it when EditarFonte opens.
    QString digitado;
    ui::ScopedModalRunner memo([&](QWidget *w) {
        auto *texto = w->findChild<QPlainTextEdit *>(QStringLiteral("edtFonte"));
        if (!texto) {
            ADD_FAILURE() << w->objectName().toStdString();
            return int(ui::ModalResult::Cancel);
        }
        texto->setPlainText(digitado);
        return int(ui::ModalResult::Ok);
    });
    struct Caso {
        const char *texto;
        bool gravado;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"[edNome],Left=20,Width=120", true, nullptr},
        {"[edNome],Left=vinte", false, "'vinte' não é um número inteiro válido para 'Left'"},
        {"[edNome],Constraints.MaxWidth=1.5", false, "'1.5' não é um número inteiro válido para 'Constraints.MaxWidth'"},
        {"[edNome],Visible=True,Caption=Nome", true, nullptr},
    };
    // Holds the last accepted text. After the first case it is "[edNome],Left=20,Width=120", the
    // two refused cases must leave exactly that in table and grid, and the last case replaces it.
    QString guardado = QStringLiteral("[edNome],Left=10");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        presenter.shown.clear();
        digitado = QString::fromUtf8(c.texto);
        EXPECT_EQ(janela.EditarFonte(0), c.gravado);
        if (c.gravado)
            guardado = digitado;
        EXPECT_EQ(presenter.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        // No filter is needed, since this test stores a single FormAgr row.
        auto q = testes_custom::Comando(QStringLiteral("select Fonte from FormAgr"));
        q->open();
        EXPECT_EQ(q->field(0).asString(), guardado);
        EXPECT_EQ(janela.grdOutras->item(0, 3)->text(), guardado) << "the stored text is what is shown";
    }

    // Starts one column before the last: Enter goes from 2 to 3 and then back to 0, staying on row
    // 0 because the grid has no other row.
    janela.grdOutras->setCurrentCell(0, 2);
    QTest::keyClick(janela.grdOutras, Qt::Key_Return);
    EXPECT_EQ(janela.grdOutras->currentColumn(), 3);
    QTest::keyClick(janela.grdOutras, Qt::Key_Return);
    EXPECT_EQ(janela.grdOutras->currentColumn(), 0) << "the last column goes on to the first";
    EXPECT_EQ(janela.grdOutras->currentRow(), 0);
    presenter.shown.clear();
}

TEST_F(ModificacoesDeTela, OMenuDaTelaAbreOEditorSobreSuasModificacoes)
{
    Modificacao("EdicaoPais", "Acrescentar painel", "NovoPainel=pnNovo", 20);
    Abrir(true);
    QMenu *menu = MenuDe(janela.get(), ui::ssRight | ui::ssShift | ui::ssCtrl);
    ASSERT_TRUE(menu);
    QAction *editar = nullptr;
    // The entry is found by its object name, which stays the same whatever caption the menu shows.
    for (QAction *a : menu->actions())
        if (a->objectName() == u"ppiEditarModificacoes")
            editar = a;
    ASSERT_TRUE(editar);
    ASSERT_TRUE(editar->isVisible() && editar->isEnabled());
    // Starting at -1 tells an editor that never opened from one that opened with an empty grid,
    // which would give 0.
    int linhas = -1;
    // The rows are counted while the window is alive; the pointer is not kept beyond the runner's
    // call.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *e = qobject_cast<TEdicaoFormAgrModificacoes *>(w))
            linhas = e->grdVisual->rowCount();
        return 0;
    });
    editar->trigger();
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(erros, QStringList{});
}

}
