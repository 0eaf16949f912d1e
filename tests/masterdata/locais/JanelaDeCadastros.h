#pragma once
// The main window on a new server folder with the master data's actions, some branches,
// registrations, states and countries, and the editors opened from its menu.
#include "support/JanelaConectada.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "masterdata/RegistroMasterdata.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class JanelaDeCadastros : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        executar(QStringLiteral("INSERT INTO FILIAL (FILIAL, DESCFIL) VALUES ('01', 'Matriz'), ('02', 'Filial Norte')"));
        executar(QStringLiteral("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Transportes Parceiros', 'N'), "
                                "(20, 'Prefeitura de Belo Horizonte', 'N')"));
        for (const char *t : {"PEMPRESA", "PARFN", "PARHIS"})
            if (valor(QStringLiteral("select count(*) from ") + QLatin1String(t)).toInt() == 0)
                executar(QStringLiteral("insert into %1 default values").arg(QLatin1String(t)));
        RegistrarMasterdata();
    }
    void conectar()
    {
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        ASSERT_NE(MDConsultas, nullptr) << mostrado().toStdString();
    }
    template <class T>
    T *abrirPeloMenu(const QString &item)
    {
        QAction *a = janela->ObterItemDoMenuPrincipal(item);
        if (!a)
            return nullptr;
        a->trigger();
        auto *editor = janela->findChild<T *>();
        if (editor) {
            editor->LiberarAoFechar = false;
            QApplication::setActiveWindow(editor);
        }
        return editor;
    }
    // Types into a box and leaves it with Enter, as an operator moves on.
    static void digitarESair(QWidget *controle, const QString &texto)
    {
        digitar(controle, texto);
        QTest::keyClick(controle, Qt::Key_Return);
    }
    // A shared lookup read again, as another window opening later sees it.
    static bool naConsulta(db::Dataset &consulta, const QString &campo, const QString &codigo)
    {
        consulta.close();
        consulta.open();
        return consulta.locate(campo, codigo);
    }
};
