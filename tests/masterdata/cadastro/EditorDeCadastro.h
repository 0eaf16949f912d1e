/*
 * Drives the registration window from the main window's menu and reads back what it stored. A test
 * calls abrirEditor first and checks the pointer for null, then types through the static helpers,
 * which send key events to the window's controls. After the window saves, texto, contar and
 * classes query the database, so a check looks at stored rows and not at what the screen shows.
 */
#pragma once
// The registration window opened from the real main window's menu on a new server folder, and
// what its tests type and read.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "masterdata/cadastro/ClassificacaoCadastro.h"
#include "masterdata/cadastro/EdicaoCadastro.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/ui/FieldLink.h"
#include "support/JanelaConectada.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

class EditorDeCadastro : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        DesligarTodasAsPersonalizacoes();
        RegistrarMasterdata();
    }

    // Opens the main window only if the test has not done so, which lets a test call abrir()
    // itself and insert rows before the editor exists. Returns null when the menu item produced no
    // editor.
    TEdicaoCadastro *abrirEditor()
    {
        if (!janela)
            abrir();
        EXPECT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        // With earlier editors gone, findChild below can only return the one the menu item
        // creates. The loop walks a separate list of pointers, so deleting children does not
        // disturb it.
        for (TEdicaoCadastro *e : janela->findChildren<TEdicaoCadastro *>())
            delete e;
        item(QStringLiteral("CadastroGeralEdicao"))->trigger();
        auto *editor = janela->findChild<TEdicaoCadastro *>();
        if (editor) {
            editor->LiberarAoFechar = false;
            // Qt gives the keyboard focus only to widgets of the active window, and the checks
            // made on leaving a box depend on focus moving.
            QApplication::setActiveWindow(editor);
        }
        return editor;
    }
    // Types any text, accents included, as key presses over what the control held.
    static void digitar(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        QWidget *alvo = controle;
        // An editable combo box takes its text in an inner line edit, so the keys go there.
        if (auto *lista = qobject_cast<QComboBox *>(controle); lista && lista->lineEdit())
            alvo = lista->lineEdit();
        if (auto *edit = qobject_cast<QLineEdit *>(alvo))
            edit->selectAll();
        // The loop below would send nothing for an empty text and leave the old content, so Delete
        // removes the selection instead.
        if (texto.isEmpty()) {
            QTest::keyClick(alvo, Qt::Key_Delete);
            return;
        }
        // The line edit inserts the event's text, not its key code, so an accented letter needs no
        // key of its own. The first character replaces the selection.
        for (const QChar c : texto) {
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &solta);
        }
    }
    static TDBEdicao *edicao(TEdicaoCadastro *e, const char *nome) { return e->findChild<TDBEdicao *>(QString::fromLatin1(nome)); }
    // Types into a free list as an operator does.
    static void escrever(QComboBox *lista, const QString &texto) { digitar(lista, texto); }
    // Types the classification and leaves it, which writes its CLASSCAD rows.
    static void classificar(TEdicaoCadastro *e, const QString &texto)
    {
        digitar(e->edtClassificacao, texto);
        // Typing leaves the focus in the box, so the exit handler is called by hand.
        e->edtClassificacaoExit();
    }
    static void preencherEmpresa(TEdicaoCadastro *e, const QString &nome, const QString &fantasia)
    {
        digitar(e->edtNOMECAD, nome);
        digitar(e->edtIDENT, fantasia);
        digitar(e->edtENDERECO, QStringLiteral("Rua das Acácias"));
        digitar(e->edtNUMERO, QStringLiteral("120"));
        digitar(e->edtBAIRRO, QStringLiteral("Centro"));
        escrever(e->edtCidade, QStringLiteral("Belo Horizonte"));
        digitar(e->edtCEP, QStringLiteral("30110000"));
        digitar(e->edtTELEFONE, QStringLiteral("3132220000"));
        // The telephone box still has the focus, so the data source is notified here and not by a
        // later exit.
        e->dtsTabelaEdicao.notifyUpdateData();
    }
    static QStringList guiasVisiveis(TEdicaoCadastro *e)
    {
        QStringList guias;
        for (int i = 0; i < e->pgcCadastro->count(); ++i)
            if (e->pgcCadastro->isTabVisible(i))
                guias << e->pgcCadastro->tabText(i);
        return guias;
    }
    QString texto(const QString &sql) const { return valor(sql).toString(); }
    // A value that is not a number becomes 0, so callers that fetch a Numcad test for more than 0.
    int contar(const QString &sql) const { return valor(sql).toInt(); }
    // Reads through a connection of its own, apart from the window's datasets, and sorts by name
    // so that the order of insertion does not matter.
    QStringList classes(int numcad) const
    {
        QStringList nomes;
        db::Connection c;
        c.setConnectionString(conexao(kAdmin, kSenha));
        c.open();
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(QStringLiteral("select Classe from ClassCad where Numcad=%1 order by Classe").arg(numcad));
        d.open();
        for (; !d.eof(); d.next())
            nomes << d.field(0).asString();
        return nomes;
    }
    static int numero(TEdicaoCadastro *e) { return e->TabelaEdicao.fieldByName(QStringLiteral("NUMCAD")).asInteger(); }
};
