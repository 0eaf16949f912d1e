#pragma once
// A connected data module with a small table of categories and one of products, and a
// window to put the controls on.
#include "support/ModuloConectado.h"

#include "platform/db/DataSource.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <memory>

class ControlesFixture : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("create table Categoria (Codigo integer primary key, Descricao varchar(40))"));
        Criar(QStringLiteral("create table Produto (Codigo integer primary key, Nome varchar(40), Categoria integer, "
                             "Validade datetime)"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Categoria values (1, 'Alimentos')"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Categoria values (2, 'Bebidas')"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Produto values (1, 'Arroz', 1, null)"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Produto values (2, 'Suco', 2, null)"));
        janela = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        janela.reset();
        ModuloConectado::TearDown();
    }

    // A dataset routed by the data module, as every window's.
    std::unique_ptr<db::Dataset> Consulta(const QString &nome, const QStringList &sql, bool abrir = true)
    {
        auto d = std::make_unique<db::Dataset>(nome);
        d->setConnection(&ModuloDados->Empresa);
        d->setSql(sql);
        ModuloDados->LigarDataSet(*d);
        if (abrir)
            d->open();
        return d;
    }

    QVariant DoBanco(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    static void Entrar(QWidget *w)
    {
        QFocusEvent e(QEvent::FocusIn);
        QApplication::sendEvent(w, &e);
    }
    static void Sair(QWidget *w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<QWidget> janela;
};
