// The site manager asks which works have pending notes: a works whose bought cement no bulletin
// consumed is listed, and "Lançar produção..." opens a new bulletin of that works. Asked for in
// the options, the list also shows by itself when he connects.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

using namespace operador;

namespace {


// Buys cement for a works, leaves it unconsumed and checks the two ways the pending list comes up:
// from the menu and on connecting. Both tests seed the same purchase and then look for the list
// among the program's top-level windows. It is not answered through `respostas`, which closes any
// modal window that no step queued an answer for. The second test changes the option through its
// dialog and reconnects, since the check belongs to the connection.
class NotasPendentesDeObra : public SuiteConectada {
protected:
    // Links works 8 to product 42 through purchase 7101: 30 units at 2 each. No bulletin is
    // inserted, so the whole quantity stays unconsumed.
    void ObraComCimentoNaoConsumido()
    {
        Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, DataInicio) values (8, 'Viaduto Sul', 'Obra', '2024-03-01')"));
        Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo) values (42, 'Cimento', 'CI-2', 'Material')"));
        Executar(QStringLiteral("insert into DOCPAG (NUMINT, Obra) values (7101, 8)"));
        Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (7101, 42, 30, 2)"));
    }
};

// Polls the visible windows by title for up to 3 seconds and returns nullptr on time-out, so
// callers assert the result before using it.
QWidget *ListaDePendencias()
{
    QWidget *lista = nullptr;
    Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Atenção"))
                lista = w;
        return lista != nullptr;
    }, 3000);
    return lista;
}

TEST_F(NotasPendentesDeObra, ObraPendenteLevaAoBoletim)
{
    ObraComCimentoNaoConsumido();
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    Menu(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Pendências"), QStringLiteral("Verificar")});
    respostas.Concluir(300);
    QWidget *lista = ListaDePendencias();
    ASSERT_NE(lista, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *obras = Grade(lista, 0);
    ASSERT_NE(obras, nullptr);
    EXPECT_EQ(TextoDaCelula(obras, 0, QStringLiteral("Nome")), QStringLiteral("Viaduto Sul"));
    // Makes the works' row the current one before the button is pressed; the bulletin is then
    // expected to open for works 8.
    ClicarNaCelula(obras, 0, QStringLiteral("Nome"));
    Clicar(lista, QString::fromUtf8("Lançar produção..."));
    respostas.Concluir(300);
    QWidget *boletim = JanelaAberta(*principal, QString::fromUtf8("Boletim de fechamento: Edição"));
    ASSERT_NE(boletim, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(boletim->findChild<QLineEdit *>(QStringLiteral("edtObra"))->text(), QStringLiteral("8"));
}

// Ticked on the options' page "Usuário", the check runs when he connects again; unticked, a
// connection shows nothing.
TEST_F(NotasPendentesDeObra, MostradasAoConectarQuandoPedido)
{
    ObraComCimentoNaoConsumido();
    // Queues the answer before opening the menu, because the menu click returns only when the
    // dialog closes.
    const auto opcoes = [this](bool marcar) {
        respostas.Quando(
            [marcar](QWidget *janela) {
                Aba(janela, QString::fromUtf8("Usuário"));
                auto *caixa = qobject_cast<QCheckBox *>(Botao(janela, QStringLiteral("Mostrar notas pendentes ao iniciar")));
                ASSERT_NE(caixa, nullptr);
                // A click toggles the box, so it is made only when the state differs: asking for
                // true on a ticked box would otherwise untick it.
                if (caixa->isChecked() != marcar)
                    ClicarEm(caixa);
                Clicar(janela, QStringLiteral("OK"));
            },
            QString::fromUtf8("opções"));
        Menu(*principal, QStringLiteral("Banco de Dados"), {QString::fromUtf8("Opções...")});
        respostas.Concluir(300);
    };
    // Logs in with the same EntrarNaSuite as the fixture, so the second connection is made by the
    // same operator. A failed ASSERT leaves only this lambda, which is why its callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    const auto reconectar = [this] {
        Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Desconectar")});
        EntrarNaSuite();
        respostas.Concluir(300);
        ASSERT_NE(ModuloDados, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    };

    // Sets the option explicitly instead of relying on its stored state, so the silent connection
    // is checked from a known start.
    opcoes(false);
    ASSERT_NO_FATAL_FAILURE(reconectar());
    // Lets events already queued run first, so a list about to show would be seen by the loop
    // below.
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->windowTitle() == QString::fromUtf8("Atenção"));

    opcoes(true);
    ASSERT_NO_FATAL_FAILURE(reconectar());
    QWidget *lista = ListaDePendencias();
    ASSERT_NE(lista, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(Grade(lista, 0), 0, QStringLiteral("Nome")), QStringLiteral("Viaduto Sul"));
    Clicar(lista, QStringLiteral("Fechar"));
    // Left unticked for the roads after this one.
    opcoes(false);
}

}
