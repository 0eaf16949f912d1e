// Every way out of a record being typed in the main window asks before the record is lost:
// disconnecting, leaving the program, closing the window, another system and Ctrl+F4. The
// lookup window searches and closes from the keyboard.
#include "support/JanelaConectada.h"

#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "masterdata/locais/EdicaoPais.h"
#include "masterdata/RegistroMasterdata.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/DatasetGrid.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace saidas_teste {

const QString kPergunta = QStringLiteral("O registro em edição foi alterado.\n\nVocê deseja continuar e perder as alterações ?");

class Saidas : public JanelaConectada {
protected:
    void abrirPrograma()
    {
        RegistrarMasterdata();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
    // A new country typed into its editor, opened from the menu and left unsaved.
    TEdicaoPais *paisDigitado()
    {
        EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao"))) << mostrado().toStdString();
        auto *editor = janela->findChild<TEdicaoPais *>();
        EXPECT_NE(editor, nullptr) << mostrado().toStdString();
        if (!editor)
            return nullptr;
        digitar(editor->edtCodigo, QStringLiteral("1058"));
        QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
        digitar(editor->edtNome, QStringLiteral("Brasil"));
        return editor;
    }
    // Answers the loss-of-changes question with `resposta`, counting how often it came; any
    // other question (the company's "fechar o sistema?") is let through.
    void responder(ui::ModalResult resposta)
    {
        perguntas = 0;
        presenter.responder = [this, resposta](const ui::Message &m) -> std::optional<ui::ModalResult> {
            if (m.text != kPergunta)
                return ui::ModalResult::Yes;
            ++perguntas;
            return resposta;
        };
    }
    // The closed windows and their frames go at the next turn of the event loop.
    static void liberarFechadas()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QListWidgetItem *outroSistema() const
    {
        QListWidget *lista = janela->BarraDeControleListaSistemas;
        for (int i = 0; i < lista->count(); ++i)
            if (janela->LocalizarItemDoSistema(janela->ObterSistemaSelecionado(), lista) != lista->item(i))
                return lista->item(i);
        return nullptr;
    }
    void clicar(QListWidgetItem *item) const
    {
        QListWidget *lista = janela->BarraDeControleListaSistemas;
        lista->scrollToItem(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    }
    // The countries are a table of the general database.
    std::unique_ptr<db::Connection> geral() const
    {
        auto c = std::make_unique<db::Connection>();
        c->setConnectionString(conexao(kAdmin, kSenha).replace(QStringLiteral("Initial Catalog=Empresa"),
                                                                QStringLiteral("Initial Catalog=TabelasQVR")));
        c->open();
        return c;
    }
    int paises(const QString &nome) const
    {
        const auto c = geral();
        db::Dataset d;
        d.setConnection(c.get());
        d.setSql(QStringLiteral("select count(*) from País where Nome='%1'").arg(nome));
        d.open();
        return d.field(0).asInteger();
    }

    int perguntas = 0;
};

// One way out of the edit: what the operator does, and whether it went through.
struct Saida {
    const char *nome;
    std::function<void(TEdicaoPais &)> sair;
    std::function<bool(TEdicaoPais *)> saiu;
};

TEST_F(Saidas, CadaSaidaPerguntaENaoGuardaOQueFoiDigitado)
{
    QString sistemaInicial;
    const std::vector<Saida> saidas = {
        {"Desconectar",
         [this](TEdicaoPais &) { janela->ObterItemDoMenuPrincipal(QStringLiteral("ConectarBancoDeDados"))->trigger(); },
         [](TEdicaoPais *editor) { return ModuloDados == nullptr && !editor; }},
        {"Sair",
         [this](TEdicaoPais &) { janela->ObterItemDoMenuPrincipal(QStringLiteral("Sair"))->trigger(); },
         [this](TEdicaoPais *) { return !janela->isVisible() && ModuloDados == nullptr; }},
        {"fechar a janela", [this](TEdicaoPais &) { janela->close(); },
         [this](TEdicaoPais *) { return !janela->isVisible() && ModuloDados == nullptr; }},
        {"outro sistema",
         [this, &sistemaInicial](TEdicaoPais &) {
             sistemaInicial = janela->ObterSistemaSelecionado();
             QListWidgetItem *outro = outroSistema();
             ASSERT_NE(outro, nullptr);
             clicar(outro);
         },
         [this, &sistemaInicial](TEdicaoPais *editor) {
             return janela->ObterSistemaSelecionado() != sistemaInicial && !editor && ModuloDados != nullptr;
         }},
        {"Ctrl+F4",
         [](TEdicaoPais &editor) { QTest::keyClick(editor.edtNome, Qt::Key_F4, Qt::ControlModifier); },
         [](TEdicaoPais *editor) { return !editor || !editor->isVisible(); }},
    };
    for (const Saida &saida : saidas) {
        SCOPED_TRACE(saida.nome);
        janela.reset();
        presenter.responder = nullptr;
        abrirPrograma();
        QPointer<TEdicaoPais> editor = paisDigitado();
        ASSERT_TRUE(editor);
        const QString sistema = janela->ObterSistemaSelecionado();

        // "Não": nothing closes and every typed value stays, unsaved.
        responder(ui::ModalResult::No);
        saida.sair(*editor);
        EXPECT_EQ(perguntas, 1) << mostrado().toStdString();
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->edtCodigo->text(), QStringLiteral("1058"));
        EXPECT_EQ(editor->edtNome->text(), QStringLiteral("Brasil"));
        EXPECT_TRUE(editor->RegistroModificado());
        EXPECT_TRUE(janela->isVisible());
        EXPECT_NE(ModuloDados, nullptr);
        EXPECT_EQ(janela->ObterSistemaSelecionado(), sistema);
        EXPECT_FALSE(saida.saiu(editor));
        if (janela->BarraDeControleListaSistemas->currentItem()) {
            EXPECT_EQ(janela->BarraDeControleListaSistemas->currentItem(),
                      janela->LocalizarItemDoSistema(sistema, janela->BarraDeControleListaSistemas));
        }

        // The same way again, "Sim": the typed country is given up and the way goes on.
        responder(ui::ModalResult::Yes);
        saida.sair(*editor);
        liberarFechadas();
        EXPECT_EQ(perguntas, 1) << mostrado().toStdString();
        EXPECT_TRUE(saida.saiu(editor)) << mostrado().toStdString();
        EXPECT_EQ(paises(QStringLiteral("Brasil")), 0);
    }
}

// Nothing typed: no way out asks.
TEST_F(Saidas, SemNadaDigitadoNinguemPergunta)
{
    abrirPrograma();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    QPointer<TEdicaoPais> editor = janela->findChild<TEdicaoPais *>();
    ASSERT_TRUE(editor);
    responder(ui::ModalResult::No);
    QTest::keyClick(editor->edtNome, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(!editor || !editor->isVisible());
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    clicar(outroSistema());
    liberarFechadas();
    EXPECT_TRUE(janela->AreaMdi->subWindowList().isEmpty());
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    janela->ObterItemDoMenuPrincipal(QStringLiteral("ConectarBancoDeDados"))->trigger();
    EXPECT_EQ(ModuloDados, nullptr);
    EXPECT_EQ(perguntas, 0) << mostrado().toStdString();
}

// Of two typed windows the one that keeps its record stops the way out and comes forward;
// the other, given up, stays open.
TEST_F(Saidas, AJanelaQueRecusaVemParaAFrenteENadaFecha)
{
    abrirPrograma();
    QPointer<TEdicaoPais> primeiro = paisDigitado();
    ASSERT_TRUE(primeiro);
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    QPointer<TEdicaoPais> segundo;
    for (TEdicaoPais *e : janela->findChildren<TEdicaoPais *>())
        if (e != primeiro)
            segundo = e;
    ASSERT_TRUE(segundo);
    digitar(segundo->edtCodigo, QStringLiteral("1600"));
    QTest::keyClick(segundo->edtCodigo, Qt::Key_Tab);
    digitar(segundo->edtNome, QStringLiteral("China"));

    QList<ui::ModalResult> respostas{ui::ModalResult::Yes, ui::ModalResult::No};
    presenter.responder = [&](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text != kPergunta || respostas.isEmpty())
            return std::nullopt;
        return respostas.takeFirst();
    };
    janela->ObterItemDoMenuPrincipal(QStringLiteral("ConectarBancoDeDados"))->trigger();
    EXPECT_TRUE(respostas.isEmpty());
    EXPECT_NE(ModuloDados, nullptr);
    ASSERT_TRUE(primeiro);
    ASSERT_TRUE(segundo);
    EXPECT_EQ(janela->AreaMdi->subWindowList().size(), 2);
    EXPECT_FALSE(primeiro->RegistroModificado());
    EXPECT_EQ(segundo->edtNome->text(), QStringLiteral("China"));
    EXPECT_TRUE(segundo->RegistroModificado());
    EXPECT_EQ(janela->AreaMdi->activeSubWindow() ? janela->AreaMdi->activeSubWindow()->widget() : nullptr,
              segundo.data());
}

// A window Ctrl+F4 closes is the active one, and only it.
TEST_F(Saidas, CtrlF4FechaSoAJanelaAtiva)
{
    abrirPrograma();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisConsulta")));
    ASSERT_EQ(janela->AreaMdi->subWindowList().size(), 2);
    QPointer<QMdiSubWindow> ativa = janela->AreaMdi->activeSubWindow();
    ASSERT_TRUE(ativa);
    EXPECT_TRUE(qobject_cast<TConsultaTabela *>(ativa->widget()));
    QTest::keyClick(janela.get(), Qt::Key_F4, Qt::ControlModifier);
    liberarFechadas();
    EXPECT_TRUE(!ativa || !ativa->isVisible());
    ASSERT_EQ(janela->AreaMdi->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<TEdicaoPais *>(janela->AreaMdi->subWindowList().first()->widget()));
    EXPECT_NE(ModuloDados, nullptr);
}

// The lookup window of the main area: Enter in "Ir para:" brings the grid to the first row at
// or after the typed value in the chosen column; Esc closes it as "Fechar" does, wherever the
// focus is.
TEST_F(Saidas, ConsultaBuscaPeloTecladoEFechaComEsc)
{
    abrirPrograma();
    {
        const auto c = geral();
        c->execute(QStringLiteral("delete from País"));
        c->execute(QStringLiteral("insert into País (Código, Nome) values (1058, 'Brasil'), (1600, 'China'),"
                                 " (2496, 'Estados Unidos'), (5860, 'Paraguai'), (8451, 'Uruguai')"));
    }
    for (const char *onde : {"edtValor", "grdBase", "cbxCampoDaOrdem", "btnCancelar"}) {
        SCOPED_TRACE(onde);
        ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisConsulta"))) << mostrado().toStdString();
        QPointer<TConsultaTabela> consulta = janela->findChild<TConsultaTabela *>();
        ASSERT_TRUE(consulta);
        ASSERT_TRUE(consulta->CampoOrdem);
        // The dictionary's titles: "Descrição" is the name.
        consulta->cbxCampoDaOrdem->setCurrentIndex(consulta->cbxCampoDaOrdem->findText(QStringLiteral("Descrição")));
        ASSERT_EQ(consulta->CampoOrdem->fieldName(), QStringLiteral("Nome"));

        digitar(consulta->edtValor, QStringLiteral("est"));
        QTest::keyClick(consulta->edtValor, Qt::Key_Return);
        EXPECT_EQ(consulta->ptrPesquisa->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Estados Unidos"));
        EXPECT_EQ(consulta->grdBase->currentIndex().row(), 0);

        // Another column: the typed code.
        consulta->cbxCampoDaOrdem->setCurrentIndex(consulta->cbxCampoDaOrdem->findText(QString::fromUtf8("Código")));
        digitar(consulta->edtValor, QStringLiteral("5000"));
        QTest::keyClick(consulta->edtValor, Qt::Key_Return);
        EXPECT_EQ(consulta->ptrPesquisa->fieldByName(QString::fromUtf8("Código")).asInteger(), 5860);

        QWidget *foco = consulta->findChild<QWidget *>(QString::fromLatin1(onde));
        ASSERT_TRUE(foco);
        foco->setFocus();
        if (QLatin1String(onde) == u"btnCancelar")
            QTest::mouseClick(consulta->btnCancelar, Qt::LeftButton);
        else
            QTest::keyClick(foco, Qt::Key_Escape);
        liberarFechadas();
        EXPECT_TRUE(!consulta || !consulta->isVisible());
        EXPECT_TRUE(janela->AreaMdi->subWindowList().isEmpty());
        EXPECT_TRUE(janela->isVisible());
    }
}

} // namespace saidas_teste
