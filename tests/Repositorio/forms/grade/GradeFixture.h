#pragma once
// A connected data module with a small table of groups, and helpers to read it back.
#include "support/ModuloConectado.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

class GradeFixture : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure())
            return;
        Criar(QStringLiteral("create table GrupoTeste (Codigo integer primary key, Nome varchar(30) collate PTBR_CI_AI, "
                             "Quantidade integer, Preco float, Inclusao datetime)"));
        Criar(QStringLiteral("insert into GrupoTeste values (1, 'Parafusos 12mm', 40, 2.5, '2024-03-01 00:00:00')"));
        Criar(QStringLiteral("insert into GrupoTeste values (2, 'Porcas', 12, 1.5, '2024-03-02 00:00:00')"));
        Criar(QStringLiteral("insert into GrupoTeste values (3, 'Arruela d''água', 7, 0.25, '2024-03-03 00:00:00')"));
    }

    // Codigo:Nome of every row, in key order.
    static QStringList linhasNoBanco()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select Codigo, Nome from GrupoTeste order by Codigo"));
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.field(0).asString() + u':' + q.field(1).asString();
        return r;
    }

    // A column of the dataset's rows, in the dataset's order.
    static QStringList coluna(db::Dataset &ds, const QString &campo)
    {
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.fieldByName(campo).asString();
        return r;
    }
};
