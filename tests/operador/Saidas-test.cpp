// Every way out of a record being typed asks, as "Sair" does: "Não" keeps the window and every
// typed value, "Sim" gives the edit up and the way goes on.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QWindow>

using namespace operador;

namespace {

// Each way out is taken twice over the same unsaved branch, first answered "Não" and then "Sim".
// The answers are queued in respostas before the way is taken, because the question comes up while
// it runs. After "Não" the window, the typed values, the connection and the chosen system must all
// be as before; after "Sim" the editor must be gone and nothing saved. A new way out needs only
// one more Saida in the list at the end.
const QString kPergunta = QStringLiteral("O registro em edição foi alterado.");
const QString kFecharSistema = QStringLiteral("fechar o sistema");

struct Saida {
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits, with no spaces.
    const char *nome;
    bool pergunta_fechar_sistema;   // the company's own question comes first, when it asks one
    // Takes the way out once and is called twice per test. Of the cases below only CtrlF4 uses the
    // editor.
    std::function<void(SuiteDoOperador &, TMenuPrincipalSF &, QWidget *editor)> sair;
};

// What the window manager sends when the operator clicks the title bar's close box.
void FecharPelaBarraDeTitulo(QWidget &janela)
{
    // The event goes to the native window, as a real close does, and not to close(). The window
    // must have been shown, as windowHandle() is null before that.
    QCloseEvent fechar;
    QCoreApplication::sendEvent(janela.windowHandle(), &fechar);
}

// The first visible entry that is not the current one: with the first selected it is the next
// visible one. Gives null when there is no other, which the caller checks.
QListWidgetItem *OutroSistema(TMenuPrincipalSF &principal)
{
    QListWidget *lista = principal.BarraDeControleListaSistemas;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i) != lista->currentItem() && !lista->item(i)->isHidden())
            return lista->item(i);
    return nullptr;
}

}

class Saidas : public SuiteDoOperador, public ::testing::WithParamInterface<Saida> {
protected:
    // A branch typed and not saved.
    QPointer<QWidget> FilialDigitada()
    {
        QWidget *filial = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Filial"), QStringLiteral("Edição...")},
                                      QStringLiteral("Filial: Edição"));
        if (!filial)
            return nullptr;
        Preencher(filial, QStringLiteral("Código"), QStringLiteral("7"));
        Preencher(filial, QStringLiteral("Razão Social"), QStringLiteral("Filial Digitada Ltda"));
        // Returned as a QPointer, which turns null when the window is deleted, so the test can
        // still ask about it after the way out.
        return filial;
    }
    QString Texto(QWidget *editor, const char *nome) const
    {
        // A missing box gives an empty text, which matches neither typed value, so the comparison
        // fails instead of crashing.
        auto *e = editor->findChild<QLineEdit *>(QString::fromLatin1(nome));
        return e ? e->text() : QString();
    }
};

TEST_P(Saidas, NaoGuardaTudoSimSegue)
{
    Iniciar();
    EntrarNaSuite();
    respostas.Concluir();
    QPointer<QWidget> editor = FilialDigitada();
    ASSERT_TRUE(editor);
    // Noted before the first attempt, to prove that "Não" also leaves the selected system where it
    // was.
    const QString sistema = principal->ObterSistemaSelecionado();

    if (GetParam().pergunta_fechar_sistema)
        respostas.Mensagem(kFecharSistema, QStringLiteral("Sim"));
    respostas.Mensagem(kPergunta, QStringLiteral("Não"));
    GetParam().sair(*this, *principal, editor);
    respostas.Concluir();
    // Checked before anything is read from the editor, since a window wrongly closed may already
    // be deleted.
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Texto(editor, "edtCodigo"), QStringLiteral("7"));
    EXPECT_EQ(Texto(editor, "edtDESCFIL"), QStringLiteral("Filial Digitada Ltda"));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_NE(ModuloDados, nullptr);
    EXPECT_EQ(principal->ObterSistemaSelecionado(), sistema);

    // Once more, and "Sim": the branch is given up, never saved.
    if (GetParam().pergunta_fechar_sistema)
        respostas.Mensagem(kFecharSistema, QStringLiteral("Sim"));
    respostas.Mensagem(kPergunta, QStringLiteral("Sim"));
    GetParam().sair(*this, *principal, editor);
    respostas.Concluir();
    // Windows released with deleteLater go only when this event is delivered, so it is forced
    // before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleted or merely hidden both count as closed.
    EXPECT_TRUE(!editor || !editor->isVisible());
    // The table is expected to be empty, so any saved branch shows, whatever its code.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FILIAL")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, Saidas,
    ::testing::Values(
        Saida{"Desconectar", false,
              [](SuiteDoOperador &, TMenuPrincipalSF &p, QWidget *) {
                  Menu(p, QStringLiteral("Banco de Dados"), {QStringLiteral("Desconectar")});
              }},
        Saida{"Sair", false,
              [](SuiteDoOperador &, TMenuPrincipalSF &p, QWidget *) { Menu(p, QStringLiteral("Banco de Dados"), {QStringLiteral("Sair")}); }},
        Saida{"FecharAJanela", false, [](SuiteDoOperador &, TMenuPrincipalSF &p, QWidget *) { FecharPelaBarraDeTitulo(p); }},
        Saida{"OutroSistema", false,
              [](SuiteDoOperador &, TMenuPrincipalSF &p, QWidget *) {
                  QListWidgetItem *outro = OutroSistema(p);
                  ASSERT_NE(outro, nullptr);
                  QListWidget *lista = p.BarraDeControleListaSistemas;
                  Ativar(lista);
                  // visualItemRect is in viewport coordinates, so the click goes to the viewport
                  // and not to the list itself.
                  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lista->visualItemRect(outro).center());
              }},
        Saida{"CtrlF4", false,
              [](SuiteDoOperador &, TMenuPrincipalSF &, QWidget *editor) {
                  // Puts the focus inside the editor first, so that Ctrl+F4 is meant for that
                  // window.
                  ClicarEm(editor->findChild<QLineEdit *>(QStringLiteral("edtDESCFIL")));
                  Tecla(Qt::Key_F4, Qt::ControlModifier);
              }}),
    [](const ::testing::TestParamInfo<Saida> &i) { return std::string(i.param.nome); });
