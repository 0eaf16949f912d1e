// The panel designer on a screen in debug mode: the copies as if the panel were not scrolled,
// moved and resized with the mouse and the keys, edited in the inspector, the close question,
// and OK storing, applying and renumbering through the customisation menu; the structure
// browser of a panel.
#include "Repositorio/forms/janela/ComponentesDoWinControl.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Properties.h"
#include "platform/ui/ScrollBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using testes_custom::Comando;
using testes_custom::Controle;
using testes_custom::MensagemDe;

class DesenhoDoPainel : public testes_custom::JanelaDoRepositorio {
protected:
    // A scroll box of a label and two edits, the second below its visible part; scrolled down
    // by `rolagem`.
    void Montar(int rolagem = 0)
    {
        Abrir(true);
        caixa = Controle<ui::ScrollBox>(janela.get(), QStringLiteral("sbDados"), ui::Align::Client);
        rotulo = Controle<QLabel>(caixa->widget(), QStringLiteral("lblNome"));
        rotulo->setText(QStringLiteral("Nome"));
        ui::setBounds(rotulo, QRect(8, 8, 60, 17));
        nome = Controle<TDBEdicao>(caixa->widget(), QStringLiteral("edNome"));
        ui::setBounds(nome, QRect(80, 8, 200, 21));
        outro = Controle<TDBEdicao>(caixa->widget(), QStringLiteral("edOutro"));
        ui::setBounds(outro, QRect(80, 700, 200, 21));
        motor->LigarMenuDeCustomizacao();
        janela->show();
        caixa->verticalScrollBar()->setValue(rolagem);
    }
    static QWidget *Copia(TDesenharPainel &d, const char *nome)
    {
        for (QWidget *c : d.Copias())
            if (c->objectName() == QLatin1String(nome))
                return c;
        return nullptr;
    }
    static QString Linha(TDesenharPainel &d, const QString &propriedade)
    {
        const int i = d.Inspetor->indexOf(propriedade);
        return i < 0 ? QStringLiteral("<none>") : d.Inspetor->line(i).text();
    }
    static void Digitar(TDesenharPainel &d, const QString &propriedade, const QString &valor)
    {
        const int i = d.Inspetor->indexOf(propriedade);
        ASSERT_GE(i, 0) << propriedade.toStdString();
        d.Inspetor->line(i).setText(valor);
    }

    ui::ScrollBox *caixa = nullptr;
    QLabel *rotulo = nullptr;
    TDBEdicao *nome = nullptr, *outro = nullptr;
};

// The copies stand where the controls would be unscrolled, of the same classes, names and sizes;
// the first is selected and shown, OK waits for a change. A panel with a button is refused.
TEST_F(DesenhoDoPainel, AbreComAsCopiasComoSeOPainelNaoEstivesseRolado)
{
    Montar(0);
    caixa->resize(400, 200);
    caixa->verticalScrollBar()->setValue(500);
    ASSERT_GT(caixa->verticalScrollBar()->value(), 0);
    const int rolado = caixa->verticalScrollBar()->value();
    ASSERT_EQ(ui::bounds(outro).y(), 700 - rolado);
    // Anchored to the right too, its copy keeps its width.
    ui::setAnchors(outro, ui::Anchors(ui::akLeft) | ui::akTop | ui::akRight);
    ASSERT_EQ(outro->width(), 200);
    TDesenharPainel d(caixa, janela.get());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Painel: Desenhar"));
    QStringList nomes;
    for (QWidget *c : d.Copias())
        nomes << c->objectName() + u':' + ui::vclClassName(c);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("lblNome:TLabel"), QStringLiteral("edNome:TDBEdicao"),
                                  QStringLiteral("edOutro:TDBEdicao")}));
    ASSERT_TRUE(Copia(d, "edOutro"));
    EXPECT_EQ(ui::bounds(Copia(d, "edOutro")), QRect(80, 700, 200, 21));
    EXPECT_EQ(d.Selecionados(), QList<QWidget *>{Copia(d, "lblNome")});
    EXPECT_EQ(Linha(d, QStringLiteral("Caption")), QStringLiteral("Nome"));
    EXPECT_EQ(Linha(d, QStringLiteral("Visible")), QStringLiteral("true"));
    EXPECT_FALSE(d.btnOk->isEnabled());
    // The inspector lists only the designer's properties of the class.
    d.Selecionar({Copia(d, "edNome")});
    EXPECT_EQ(Linha(d, QStringLiteral("Caption")), QStringLiteral("<none>"));
    EXPECT_EQ(Linha(d, QStringLiteral("Anchors.akLeft")), QStringLiteral("true"));
    d.Selecionar({Copia(d, "edNome"), Copia(d, "edOutro")});
    EXPECT_EQ(d.Inspetor->count(), 0) << "two copies: the inspector shows nothing";

    auto *botoes = Controle<QFrame>(janela.get(), QStringLiteral("pnBotoes"), ui::Align::Top);
    ui::setVclClassName(botoes, QStringLiteral("TPanel"));
    Controle<QPushButton>(botoes, QStringLiteral("btGravar"));
    EXPECT_EQ(MensagemDe([&] { TDesenharPainel recusado(botoes, janela.get()); }),
              QStringLiteral("Painel 'pnBotoes' não pode ser redesenhado"));
}

// "Anchors" and "Constraints" are items of the inspector, closed at first, their sub-lines
// under them; the anchors' item sums up those set, and an item left open stays open.
TEST_F(DesenhoDoPainel, AncorasELimitesSaoItensComSubLinhas)
{
    Montar();
    ui::setAnchors(nome, ui::Anchors(ui::akLeft) | ui::akTop);
    TDesenharPainel d(caixa, janela.get());
    d.show();
    d.Selecionar({Copia(d, "edNome")});
    ui::InspectorGrid &inspetor = *d.Inspetor;
    const int ancoras = inspetor.indexOf(QStringLiteral("Anchors")), limites = inspetor.indexOf(QStringLiteral("Constraints"));
    ASSERT_GE(ancoras, 0);
    ASSERT_GE(limites, 0);
    QStringList subLinhas;
    for (int i = 0; i < inspetor.count(); ++i)
        if (inspetor.line(i).parentLine() >= 0)
            subLinhas << inspetor.line(inspetor.line(i).parentLine()).name() + u'/' + inspetor.line(i).caption() + u'=' +
                             inspetor.line(i).name();
    EXPECT_EQ(subLinhas, (QStringList{"Anchors/akLeft=Anchors.akLeft", "Anchors/akTop=Anchors.akTop", "Anchors/akRight=Anchors.akRight",
                                      "Anchors/akBottom=Anchors.akBottom", "Constraints/MaxHeight=Constraints.MaxHeight",
                                      "Constraints/MaxWidth=Constraints.MaxWidth", "Constraints/MinHeight=Constraints.MinHeight",
                                      "Constraints/MinWidth=Constraints.MinWidth"}));
    EXPECT_FALSE(inspetor.isExpanded(ancoras));
    EXPECT_FALSE(inspetor.isLineShown(ancoras + 1));
    EXPECT_TRUE(inspetor.line(ancoras).readOnly());
    EXPECT_EQ(inspetor.line(ancoras).text(), QStringLiteral("[akLeft,akTop]"));
    EXPECT_EQ(inspetor.line(limites).text(), QStringLiteral("(TSizeConstraints)"));

    inspetor.setExpanded(ancoras, true);
    Digitar(d, QStringLiteral("Anchors.akRight"), QStringLiteral("true"));
    EXPECT_EQ(inspetor.line(ancoras).text(), QStringLiteral("[akLeft,akTop,akRight]"));
    EXPECT_TRUE(ui::anchors(Copia(d, "edNome")).testFlag(ui::akRight));
    EXPECT_TRUE(d.btnOk->isEnabled());
    // Another copy, and back: the anchors stay open, the constraints closed.
    d.Selecionar({Copia(d, "edOutro")});
    EXPECT_TRUE(inspetor.isExpanded(inspetor.indexOf(QStringLiteral("Anchors"))));
    EXPECT_FALSE(inspetor.isExpanded(inspetor.indexOf(QStringLiteral("Constraints"))));
    d.Selecionar({Copia(d, "edNome")});
    EXPECT_EQ(Linha(d, QStringLiteral("Anchors")), QStringLiteral("[akLeft,akTop,akRight]"));
    d.done(int(ui::ModalResult::Cancel));
}

// A drag moves the copy, a drag from its corner resizes it, the arrows move and Shift+arrows
// resize; the inspector follows and edits; the text is the inspector's lines in lower-case
// booleans, and applied to the real panel it puts the controls there.
TEST_F(DesenhoDoPainel, MoverRedimensionarEEditarDaoOTexto)
{
    Montar();
    TDesenharPainel d(caixa, janela.get());
    d.show();
    QWidget *superficie = d.pnlDesenho;
    QWidget *copia = Copia(d, "edNome");
    ASSERT_TRUE(copia);
    const QPoint meio = copia->geometry().center();
    QTest::mousePress(superficie, Qt::LeftButton, Qt::NoModifier, meio);
    QTest::mouseMove(superficie, meio + QPoint(10, 5));
    QTest::mouseMove(superficie, meio + QPoint(20, 30));
    QTest::mouseRelease(superficie, Qt::LeftButton, Qt::NoModifier, meio + QPoint(20, 30));
    EXPECT_EQ(ui::bounds(copia), QRect(100, 38, 200, 21));
    EXPECT_EQ(d.Selecionados(), QList<QWidget *>{copia});
    EXPECT_EQ(Linha(d, QStringLiteral("Left")), QStringLiteral("100"));
    EXPECT_TRUE(d.btnOk->isEnabled());

    const QPoint canto = copia->geometry().bottomRight() - QPoint(1, 1);
    QTest::mousePress(superficie, Qt::LeftButton, Qt::NoModifier, canto);
    QTest::mouseMove(superficie, canto + QPoint(40, 4));
    QTest::mouseRelease(superficie, Qt::LeftButton, Qt::NoModifier, canto + QPoint(40, 4));
    EXPECT_EQ(ui::bounds(copia), QRect(100, 38, 240, 25));

    superficie->setFocus();
    QTest::keyClick(superficie, Qt::Key_Right);
    QTest::keyClick(superficie, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(ui::bounds(copia), QRect(101, 38, 240, 26));

    Digitar(d, QStringLiteral("Hint"), QStringLiteral("Nome do cliente"));
    Digitar(d, QStringLiteral("Anchors.akRight"), QStringLiteral("true"));
    Digitar(d, QStringLiteral("Width"), QStringLiteral("largo"));
    EXPECT_EQ(presenter.texts().value(0), QStringLiteral("'largo' não é um valor válido para 'Width'"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Linha(d, QStringLiteral("Width")), QStringLiteral("240"));
    // A click on the label's copy shows it; hidden, it stays on the surface to be chosen again.
    QTest::mouseClick(superficie, Qt::LeftButton, Qt::NoModifier, Copia(d, "lblNome")->geometry().center());
    EXPECT_EQ(d.Selecionados(), QList<QWidget *>{Copia(d, "lblNome")});
    Digitar(d, QStringLiteral("Caption"), QStringLiteral("Nome completo"));
    Digitar(d, QStringLiteral("Visible"), QStringLiteral("false"));
    EXPECT_TRUE(Copia(d, "lblNome")->isVisible());

    const QStringList texto = LerCommaText(d.MontarTextoDeRedesenho());
    const qsizetype rotuloEm = texto.indexOf(QStringLiteral("[lblNome]")), nomeEm = texto.indexOf(QStringLiteral("[edNome]"));
    ASSERT_GE(rotuloEm, 0);
    ASSERT_GT(nomeEm, rotuloEm);
    const QStringList doRotulo = texto.mid(rotuloEm + 1, nomeEm - rotuloEm - 1);
    EXPECT_TRUE(doRotulo.contains(QStringLiteral("Visible=false")));
    EXPECT_TRUE(doRotulo.contains(QStringLiteral("Caption=Nome completo")));
    for (const char *linha : {"Left=101", "Top=38", "Width=240", "Height=26", "Hint=Nome do cliente", "Anchors.akRight=true",
                              "Anchors.akBottom=false"})
        EXPECT_TRUE(texto.mid(nomeEm).contains(QString::fromLatin1(linha))) << linha;
    EXPECT_FALSE(texto.join(u',').contains(QStringLiteral("TabOrder"))) << "the designer never writes the tab order";

    d.done(int(ui::ModalResult::Cancel));
    presenter.shown.clear();
    AplicarTextoDeRedesenho(caixa, d.MontarTextoDeRedesenho());
    EXPECT_EQ(ui::bounds(nome), QRect(101, 38, 240, 26));
    EXPECT_EQ(nome->toolTip(), QStringLiteral("Nome do cliente"));
    EXPECT_TRUE(ui::anchors(nome).testFlag(ui::akRight));
    EXPECT_EQ(rotulo->text(), QStringLiteral("Nome completo"));
    EXPECT_FALSE(ui::isControlVisible(rotulo));
}

// A close with changes asks "Gravar o desenho que está na tela ?": Yes gives OK, No gives
// Cancel, Cancel keeps the window; without changes nothing is asked.
TEST_F(DesenhoDoPainel, FecharComMudancasPergunta)
{
    Montar();
    const QString pergunta = QStringLiteral("Gravar o desenho que está na tela ?");
    struct Caso {
        const char *descricao;
        bool muda;
        ui::ModalResult resposta;
        bool aberta;
        ui::ModalResult resultado;
    };
    const Caso casos[] = {
        {"no change: no question", false, ui::ModalResult::None, false, ui::ModalResult::Cancel},
        {"Yes: closed with OK", true, ui::ModalResult::Yes, false, ui::ModalResult::Ok},
        {"No: closed with Cancel", true, ui::ModalResult::No, false, ui::ModalResult::Cancel},
        {"Cancel: still open", true, ui::ModalResult::Cancel, true, ui::ModalResult::None},
    };
    for (const Caso &c : casos) {
        TDesenharPainel d(caixa, janela.get());
        d.show();
        if (c.muda)
            d.Mover(QPoint(0, 4));
        presenter.shown.clear();
        presenter.answers.clear();
        if (c.resposta != ui::ModalResult::None)
            presenter.answers << c.resposta;
        d.setResult(int(ui::ModalResult::None));
        d.btnCancelar->click();
        EXPECT_EQ(presenter.texts(), c.muda ? QStringList{pergunta} : QStringList{}) << c.descricao;
        EXPECT_EQ(d.isVisible(), c.aberta) << c.descricao;
        if (!c.aberta)
            EXPECT_EQ(d.result(), int(c.resultado)) << c.descricao;
    }
    // OK itself asks nothing.
    TDesenharPainel d(caixa, janela.get());
    d.show();
    d.Mover(QPoint(0, 4));
    presenter.shown.clear();
    d.btnOk->click();
    EXPECT_EQ(presenter.texts(), QStringList{});
    EXPECT_EQ(d.result(), int(ui::ModalResult::Ok));
    EXPECT_FALSE(d.btnOk->isEnabled());
}

// "Redesenhar painel" on the scroll box: OK stores the panel's row, applies the text and
// renumbers the tab order by position; a second redesign replaces the row. Anyone but an
// administrator is refused before the designer opens.
TEST_F(DesenhoDoPainel, RedesenharPainelGravaAplicaERenumera)
{
    Montar();
    ASSERT_EQ(ui::tabOrder(nome), 0);
    auto redesenhar = [&](QPoint passo, const char *qual) {
        QMenu *menu = MenuDe(caixa);
        ASSERT_TRUE(menu);
        QAction *item = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == u"ppiRedesenharPainel")
                item = a;
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
        menu->hide();
        bool visto = false;
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto *d = qobject_cast<TDesenharPainel *>(QApplication::activeModalWidget());
            if (!d)
                return;
            vigia.stop();
            visto = true;
            d->Selecionar({Copia(*d, qual)});
            d->Mover(passo);
            d->btnOk->click();
        });
        vigia.start();
        item->trigger();
        EXPECT_TRUE(visto);
    };
    // The second edit goes to the top: it comes first in the tab order.
    redesenhar(QPoint(0, -700), "edOutro");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(ui::bounds(outro).topLeft(), QPoint(80, 0));
    EXPECT_EQ(ui::tabOrder(outro), 0);
    EXPECT_EQ(ui::tabOrder(nome), 1);
    auto linhas = [&] {
        auto q = Comando(QStringLiteral("select Fonte from FormAgr where fkPrgAgr=:fk and Painel='sbDados' and "
                                        "Nome='Redesenho de painel'"),
                         {{QStringLiteral("fk"), idRotina}});
        q->open();
        QStringList fontes;
        for (; !q->eof(); q->next())
            fontes << q->field(0).asString();
        return fontes;
    };
    QStringList fontes = linhas();
    ASSERT_EQ(fontes.size(), 1);
    EXPECT_TRUE(LerCommaText(fontes[0]).contains(QStringLiteral("Top=0")));
    redesenhar(QPoint(3, 0), "edNome");
    fontes = linhas();
    ASSERT_EQ(fontes.size(), 1) << "one row per panel";
    EXPECT_TRUE(LerCommaText(fontes[0]).contains(QStringLiteral("Left=83")));

    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    EXPECT_EQ(MensagemDe([&] { motor->RedesenharPainel(); }),
              QStringLiteral("Somente um administrador pode redesenhar os painéis"));
    ModuloDados->UsuarioOperador = operador;
}

}

namespace {

// "Consultar estrutura" on the scroll box: its controls as a tree, names and classes, and the
// selected one's properties read-only; the window frees itself on closing.
TEST_F(DesenhoDoPainel, ConsultarEstruturaMostraOsControles)
{
    Montar();
    auto *grupo = Controle<QFrame>(caixa->widget(), QString());
    ui::setVclClassName(grupo, QStringLiteral("TPanel"));
    Controle<QLabel>(grupo, QStringLiteral("lblDentro"));
    QMenu *menu = MenuDe(caixa);
    ASSERT_TRUE(menu);
    QAction *item = nullptr;
    for (QAction *a : menu->actions())
        if (a->objectName() == u"ppiPropriedades")
            item = a;
    ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
    menu->hide();
    item->trigger();
    TComponentesDoWinControl *estrutura = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TComponentesDoWinControl *>(w); e && e->isVisible())
            estrutura = e;
    ASSERT_TRUE(estrutura);
    EXPECT_EQ(estrutura->windowTitle(), QStringLiteral("Componentes"));
    QStringList nos;
    for (QTreeWidgetItemIterator it(estrutura->tvwComponentes); *it; ++it)
        nos << ((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0) +
                   ((*it)->isExpanded() || !(*it)->childCount() ? QString() : QStringLiteral(" +"));
    EXPECT_EQ(nos, (QStringList{QStringLiteral("lblNome [TLabel]"), QStringLiteral("edNome [TDBEdicao]"),
                                QStringLiteral("edOutro [TDBEdicao]"), QStringLiteral("[TPanel]"),
                                QStringLiteral("  lblDentro [TLabel]")}));
    QTreeWidgetItem *no = estrutura->tvwComponentes->topLevelItem(1);
    estrutura->tvwComponentes->setCurrentItem(no);
    EXPECT_EQ(estrutura->ControleDoNo(no), nome);
    const int largura = estrutura->Inspetor->indexOf(QStringLiteral("Width"));
    ASSERT_GE(largura, 0);
    EXPECT_EQ(estrutura->Inspetor->line(largura).text(), QStringLiteral("200"));
    EXPECT_TRUE(estrutura->Inspetor->line(largura).readOnly());
    QPointer<QWidget> vivo(estrutura);
    estrutura->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo) << "freed when closed";
}

}
