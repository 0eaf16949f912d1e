// An administrator's SQL typed into the stand-alone editor of the customisation tools: run with
// F5, the rows read told in the messages, and the closing question for the text left unsaved.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/ui/CodeEditor.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace operador;

class EditorSQL : public SuiteConectada {};

TEST_F(EditorSQL, OAdministradorRodaUmaConsultaEFechaSemGravar)
{
    if (!LoginAdministrador(ModuloDados->UsuarioOperador))
        GTEST_SKIP() << "the SQL editor is the administrators'";
    QWidget *editor = Abrir(*principal, QStringLiteral("Banco de Dados"),
                            {QStringLiteral("Customização"), QStringLiteral("Ferramentas"), QStringLiteral("Editor SQL")},
                            QStringLiteral("SQL - [<Sem nome>]"));
    ASSERT_NE(editor, nullptr);
    auto *codigo = editor->findChild<ui::CodeEditor *>(QStringLiteral("edtCodigo"));
    ASSERT_NE(codigo, nullptr);
    ClicarEm(codigo);
    Digitar(QStringLiteral("select 1 as A union all select 2 as A"));
    Tecla(Qt::Key_F5);
    auto *mensagens = editor->findChild<QPlainTextEdit *>(QStringLiteral("edtMsg"));
    ASSERT_NE(mensagens, nullptr);
    EXPECT_TRUE(Esperar([&] { return mensagens->toPlainText() == QStringLiteral("2 linhas lidas"); }))
        << mensagens->toPlainText().toStdString();
    auto *paginas = editor->findChild<QTabWidget *>(QStringLiteral("pgcResultado"));
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("tbsResultado"));

    respostas.Mensagem(QStringLiteral("Gravar o comando que está na tela ?"), QStringLiteral("Não"));
    // The window's close box: its frame in the main area, or the window itself.
    QWidget *moldura = editor;
    for (QWidget *w = editor; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(w))
            moldura = w;
    moldura->close();
    respostas.Concluir();
    EXPECT_FALSE(JanelaAberta(*principal, QStringLiteral("SQL - [<Sem nome>]")));
}
