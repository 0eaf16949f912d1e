#pragma once
// What the editors' tests share: people registered in a role as the shared lookups list them
// (the registration, its class and the role's row), the shared lookups let go with the company,
// and keys and clicks on a window shown on its own.
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace testefrete {

enum class Papel { Cliente, Fornecedor, Transportadora };

// Another role of someone registered (or, with a name, a new registration in it).
inline void Registrar(int numcad, Papel papel, const QString &nome = {}, bool inativo = false)
{
    static const char *const classes[] = {"Cliente", "Fornecedor", "Transportadora"};
    static const char *const tabelas[] = {"CLIENTE (CLIENTE)", "FORNEC (FORNECEDOR)", "TRANSPORTADORA (Transportadora)"};
    const int i = int(papel);
    db::Connection &g = ModuloDados->Geral;
    if (!nome.isEmpty())
        g.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (%1, '%2', '%3')")
                      .arg(numcad)
                      .arg(nome, QLatin1String(inativo ? "S" : "N")));
    g.execute(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (%1, '%2')").arg(numcad).arg(QLatin1String(classes[i])));
    ModuloDados->Empresa.execute(QStringLiteral("insert into %1 values (%2)").arg(QLatin1String(tabelas[i])).arg(numcad));
}

// The shared lookups read the company of the test; they go with it.
class ComConsultas : public ModuloConectado {
protected:
    void TearDown() override
    {
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
};

// The window shown and active, as the operator finds it.
inline void Mostrar(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    QTest::qWaitForWindowActive(&janela, 1000);
}

// A click into a control (an editable combo's line), which takes the focus.
inline void ClicarEm(QWidget *controle)
{
    ASSERT_NE(controle, nullptr);
    QWidget *alvo = controle;
    if (auto *combo = qobject_cast<QComboBox *>(controle); combo && combo->isEditable() && combo->lineEdit())
        alvo = combo->lineEdit();
    QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, QPoint(4, alvo->height() / 2));
    if (QApplication::focusWidget() != alvo)
        alvo->setFocus(Qt::MouseFocusReason);
}

inline QWidget *Foco() { return QApplication::focusWidget(); }

inline void Tecla(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    ASSERT_NE(Foco(), nullptr);
    QTest::keyClick(Foco(), Qt::Key(tecla), modificadores);
}

// Typed where the focus is, accented letters as one key with their text.
inline void Digitar(const QString &texto)
{
    for (const QChar c : texto) {
        ASSERT_NE(Foco(), nullptr) << texto.toStdString();
        if (c.unicode() < 0x7f)
            QTest::keyClick(Foco(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, Foco(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// What the control held replaced by the text, then Tab.
inline void DigitarESair(QWidget *controle, const QString &texto)
{
    ClicarEm(controle);
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Tecla(Qt::Key_Delete);
    Digitar(texto);
    Tecla(Qt::Key_Tab);
}

inline int ColunaDaGrade(QAbstractItemView *grade, const QString &titulo)
{
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->model()->headerData(c, Qt::Horizontal).toString().trimmed() == titulo)
            return c;
    return -1;
}

inline QStringList Titulos(QAbstractItemView *grade)
{
    QStringList r;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        r << grade->model()->headerData(c, Qt::Horizontal).toString().trimmed();
    return r;
}

inline void ClicarNaCelula(QAbstractItemView *grade, int linha, const QString &titulo)
{
    ASSERT_NE(grade, nullptr);
    const int c = ColunaDaGrade(grade, titulo);
    ASSERT_GE(c, 0) << titulo.toStdString() << " em " << Titulos(grade).join(u',').toStdString();
    const QModelIndex i = grade->model()->index(linha, c);
    ASSERT_TRUE(i.isValid());
    grade->scrollTo(i);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(i).center());
}

inline QString TextoDaCelula(QAbstractItemView *grade, int linha, const QString &titulo)
{
    const int c = ColunaDaGrade(grade, titulo);
    return c < 0 ? QString() : grade->model()->index(linha, c).data().toString();
}

// The control's list: the texts it offers, in order.
inline QStringList Itens(const QComboBox *combo)
{
    QStringList r;
    for (int i = 0; combo && i < combo->count(); ++i)
        r << combo->itemText(i);
    return r;
}

}
