#pragma once
// A connected program with a small table of suppliers, for the lookups, the filter dialog
// and the query windows.
#include "support/ModuloConectado.h"

#include "platform/db/Dataset.h"

#include <QStringList>

class Fornecedores : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral(
            "CREATE TABLE Fornecedor(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(40) COLLATE PTBR_CI_AI NOT NULL,"
            " Cidade VARCHAR(30) COLLATE PTBR_CI_AI, Limite FLOAT);"
            "INSERT INTO Fornecedor VALUES (1, 'Zé Pereira', 'Itaúna', 10), (2, 'D''Ávila Ltda', 'Contagem', 20),"
            " (3, 'Ágata', 'Betim', 30), (4, 'Ernesto', 'Belo Horizonte', 40), (5, 'D''Oliveira', 'Sabará', 50),"
            " (6, 'Bráulio', 'Caeté', 60);"));
    }

    // The first column of a statement's rows, as text.
    static QStringList consultar(const QString &sql)
    {
        db::Dataset q(QStringLiteral("qryTeste"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
    static QStringList codigos(db::Dataset &d)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(QStringLiteral("Codigo")).asString();
        return out;
    }

    const QString comando = QStringLiteral("select Codigo, Nome, Cidade, Limite from Fornecedor order by Codigo");
};
