// A payable's history across its table and its items on a company made by the program: an item
// added and later removed shows as both, each change opens its fields with the value before and
// the value after, and a crafted field name in the log is shown, never read.
#include "dbtools/HistoricoPorTabela.h"
#include "database/RegistroDeAlteracoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class HistoricoPorTabela : public ModuloConectado {
protected:
    static qint64 UltimoId()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select coalesce(max(ID), 0) from RegTab"));
        q.open();
        return q.field(0).value().toLongLong();
    }
    // The statement's log rows moved back in time, as if written `minutos` ago.
    static void Passo(const QString &sql, int minutos)
    {
        const qint64 desde = UltimoId();
        ModuloDados->Empresa.execute(sql);
        db::Params p;
        p.add(db::Param(QStringLiteral("Data"))).setValue(QDateTime::currentDateTime().addSecs(-60 * minutos));
        p.add(db::Param(QStringLiteral("D"))).setValue(desde);
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update RegTab set Data = :Data where ID > :D"), p);
    }
};

TEST_F(HistoricoPorTabela, PagarComItemIncluidoEExcluido)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    for (const auto &r : database::AtualizarTriggersRegistro(adm, u'F'))
        ASSERT_TRUE(r.Erro.isEmpty()) << r.Tabela.toStdString() << ": " << r.Erro.toStdString();
    Passo(QStringLiteral("insert into DOCPAG (NUMINT, HISTORICO) values (3001, 'a')"), 50);
    Passo(QStringLiteral("insert into DOCPAG (NUMINT, HISTORICO) values (3002, 'outro')"), 45);
    Passo(QStringLiteral("update DOCPAG set HISTORICO = 'b' where NUMINT = 3001"), 40);
    Passo(QStringLiteral("insert into DOCPAGIT (NUMINT, QTDE) values (3001, 1)"), 30);
    Passo(QStringLiteral("insert into DOCPAGIT (NUMINT, QTDE) values (3002, 1)"), 25);
    Passo(QStringLiteral("update DOCPAG set HISTORICO = 'c' where NUMINT = 3001"), 20);
    Passo(QStringLiteral("delete from DOCPAGIT where NUMINT = 3001"), 10);
    db::Params p;
    p.add(db::Param(QStringLiteral("Data"))).setValue(QDateTime::currentDateTime().addSecs(-60));
    adm.execute(QStringLiteral("insert into RegTab (Data, Tabela, idTabela, Campo, Operacao, Operador, ValorEmString) "
                               "values (:Data, 'DOCPAG', 3001, 'x]; drop table DOCPAG; --', 'U', 'intruso', 'z')"),
                p);

    const auto mudancas = dbtools::MudancasDoRegistro(adm, dbtools::EHistoricoDe::Docpag, 3001);
    QStringList linhas;
    for (const auto &m : mudancas)
        linhas << QStringLiteral("%1 %2 %3").arg(m.Operacao, m.Tabela.toUpper()).arg(m.Chave);
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("Inclusão DOCPAG 3001"), QString::fromUtf8("Alteração DOCPAG 3001"),
                                   QString::fromUtf8("Inclusão DOCPAGIT 3001"), QString::fromUtf8("Alteração DOCPAG 3001"),
                                   QString::fromUtf8("Exclusão DOCPAGIT 3001"), QString::fromUtf8("Alteração DOCPAG 3001")}))
        << "the other payable's item stays out";
    ASSERT_EQ(mudancas.size(), 6u);
    EXPECT_EQ(mudancas[2].IdTabela, mudancas[4].IdTabela) << "the removed item's own row";

    const auto campos = [&](size_t i) {
        QStringList r;
        for (const auto &c : dbtools::CamposDaMudanca(adm, mudancas[i]))
            r << QStringLiteral("%1:%2>%3").arg(c.Campo.toUpper(), c.ValorAnterior, c.ValorNovo);
        return r;
    };
    EXPECT_EQ(campos(0), QStringList{QStringLiteral("NUMINT:>3001")}) << "an insert logs its first column, nothing before it";
    EXPECT_EQ(campos(1), QStringList{QStringLiteral("HISTORICO:a>b")}) << "the next change's former value";
    EXPECT_EQ(campos(3), QStringList{QStringLiteral("HISTORICO:b>c")}) << "the current value";
    EXPECT_EQ(campos(5), QStringList{QStringLiteral("X]; DROP TABLE DOCPAG; --:z>")}) << "shown as text";
    db::Dataset q;
    q.setConnection(&adm);
    q.setSql(QStringLiteral("select count(*) from DOCPAG"));
    q.open();
    EXPECT_EQ(q.field(0).value().toInt(), 2);
    EXPECT_TRUE(dbtools::MudancasDoRegistro(adm, dbtools::EHistoricoDe::Docpag, 0).empty());
}


// A person's history: its supplier row and its own contacts, never a contact of another person
// whose own id happens to be the person's number.
TEST_F(HistoricoPorTabela, PessoaComSeusContatos)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    adm.execute(QStringLiteral("insert into TabelasRegistro (Tabela) values ('FORNEC')"));
    adm.execute(QStringLiteral("insert into TabelasRegistro (Tabela) values ('CONTATOS')"));
    for (const auto &r : database::AtualizarTriggersRegistro(adm, u'F'))
        ASSERT_TRUE(r.Erro.isEmpty()) << r.Tabela.toStdString() << ": " << r.Erro.toStdString();
    Passo(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (5001, 'ACME')"), 30);
    Passo(QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (9, 5001, 'Ana')"), 20);
    Passo(QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (5001, 77, 'De outro')"), 10);
    QStringList linhas;
    for (const auto &m : dbtools::MudancasDoRegistro(adm, dbtools::EHistoricoDe::Cadastro, 5001))
        linhas << QStringLiteral("%1 %2 %3 %4").arg(m.Operacao, m.Tabela.toUpper()).arg(m.Chave).arg(m.IdTabela);
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("Inclusão FORNEC 5001 5001"), QString::fromUtf8("Inclusão CONTATOS 5001 9")}));
}

}
