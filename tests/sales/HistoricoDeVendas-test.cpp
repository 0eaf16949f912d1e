// The change histories of sales orders and quotes over the log the database's triggers write:
// each event with its fields' value before and after, the detail rows deleted since included.
#include "sales/HistoricoDeVendas.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace historico_de_vendas_teste {

using sales::TEventoDoHistorico;

// Runs statements against the test company's database, whose triggers log them in RegTab, then
// gives each statement's log rows a time of its own. The tests can then ask for an event by table,
// operation and second instead of by its position in the history.
class HistoricoNoBanco : public ModuloConectado {
protected:
    // A fatal assertion leaves only the function it is in, so a statement that fails marks the
    // test as failed but the test body goes on to its next step.
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // Gives the first column of the first row, or an invalid QVariant when the query finds
    // nothing. The callers' toInt() and toLongLong() turn that into 0.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // What the statement logs is stamped at second `s` after 10:00, so steps are seconds apart.
    void Passo(const QString &sql, int s)
    {
        // The highest log ID is taken before the statement runs, so the rows above it afterwards
        // are the ones the statement added. With 12 as the highest, an update that logs rows 13
        // and 14 has both stamped alike and row 12 keeps its time. An empty log counts from 0.
        const qint64 desde = Valor(QStringLiteral("select coalesce(max(ID), 0) from RegTab")).toLongLong();
        Executar(sql);
        db::Params p;
        // The second goes straight into QTime, so it has to stay between 0 and 59; beyond that the
        // time is invalid.
        p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(QDate(2026, 5, 10), QTime(10, 0, s)));
        ModuloDados->Empresa.execute(QStringLiteral("update RegTab set Data = :DATA where ID > %1").arg(desde), p);
    }
    // Returns the first event that matches, or null. The table is compared in any case but the
    // operation exactly, accents included, and of the time only the second counts. The pointer
    // leads into the caller's vector, which must outlive it and stay unchanged.
    static const TEventoDoHistorico *Evento(const std::vector<TEventoDoHistorico> &h, const char *tabela, const char *operacao, int segundo)
    {
        for (const TEventoDoHistorico &e : h)
            if (e.Tabela.compare(QString::fromUtf8(tabela), Qt::CaseInsensitive) == 0 && e.Operacao == QString::fromUtf8(operacao)
                && e.Data.time().second() == segundo)
                return &e;
        return nullptr;
    }
    // Accepts a null event and answers null, so the result of Evento can be passed in directly and
    // a single ASSERT_TRUE covers both a missing event and a missing field.
    static const sales::TCampoDoHistorico *Campo(const TEventoDoHistorico *e, const char *campo)
    {
        if (e)
            for (const sales::TCampoDoHistorico &c : e->Campos)
                if (c.Campo.compare(QString::fromUtf8(campo), Qt::CaseInsensitive) == 0)
                    return &c;
        return nullptr;
    }
};

TEST_F(HistoricoNoBanco, OHistoricoDeUmPedido)
{
    Passo(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (5, 7, 'A')"), 0);
    Passo(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (5, 10, 1)"), 1);
    // The database numbers the items, so the key is read back. It must be read while order 5 has a
    // single item, since the query does not say which one it wants.
    const int item = Valor(QStringLiteral("select Id_item from PEDVENDAIT where NUMPED = 5")).toInt();
    // two columns in one statement: one event
    Passo(QStringLiteral("update PEDVENDAIT set QTDE = 2, COMPLEMENT = 'Azul' where Id_item = %1").arg(item), 2);
    Passo(QStringLiteral("update PEDVENDAIT set QTDE = 3 where Id_item = %1").arg(item), 4);
    Passo(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (5, 11, 7)"), 6);
    // The second item is the one with the greater Id_item, so max() finds it while both rows still
    // exist.
    const int apagado = Valor(QStringLiteral("select max(Id_item) from PEDVENDAIT where NUMPED = 5")).toInt();
    Passo(QStringLiteral("update PEDVENDAIT set QTDE = 8 where Id_item = %1").arg(apagado), 7);
    Passo(QStringLiteral("delete from PEDVENDAIT where Id_item = %1").arg(apagado), 8);
    Passo(QStringLiteral("update PEDVENDA set SITPED = 'B' where NUMPED = 5"), 9);
    // another order's rows stay out
    Passo(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (6, 7, 'A')"), 10);
    Passo(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (6, 10, 1)"), 10);

    const auto h = sales::HistoricoDoDocumento(sales::TabelasDoHistoricoDoPedVenda(), 5);
    // Two events of the order itself (insert, update), three of the first item (insert, two
    // updates) and three of the deleted one (insert, update, delete). The two inserts of order 6
    // would make it ten if they leaked in.
    ASSERT_EQ(h.size(), 8u);
    for (size_t i = 1; i < h.size(); ++i)
        EXPECT_LE(h[i - 1].Data, h[i].Data);
    // an insert has no value before
    const auto *inclusao = Evento(h, "PEDVENDA", "Inclusão", 0);
    ASSERT_TRUE(inclusao);
    ASSERT_EQ(inclusao->Campos.size(), 1u);
    // Qt compares a null and an empty QString as equal, so this accepts either form of "no value".
    EXPECT_EQ(inclusao->Campos[0].ValorAnterior, QString());
    EXPECT_EQ(inclusao->Campos[0].ValorNovo, QStringLiteral("5"));
    // the item changed twice: the first change's new value is the second's old one, the last
    // shows the value stored now
    const auto *primeira = Evento(h, "PEDVENDAIT", "Alteração", 2);
    ASSERT_TRUE(Campo(primeira, "QTDE") && Campo(primeira, "COMPLEMENT"));
    EXPECT_EQ(primeira->Campos.size(), 2u);
    EXPECT_EQ(primeira->IdTabela, item);
    EXPECT_EQ(Campo(primeira, "QTDE")->ValorAnterior, QStringLiteral("1"));
    EXPECT_EQ(Campo(primeira, "QTDE")->ValorNovo, QStringLiteral("2"));
    EXPECT_EQ(Campo(primeira, "COMPLEMENT")->ValorAnterior, QString());
    // COMPLEMENT is not touched by the item's later update, which changes QTDE alone. Its new
    // value therefore has to be followed field by field: taking it from the item's next event
    // would find nothing.
    EXPECT_EQ(Campo(primeira, "COMPLEMENT")->ValorNovo, QStringLiteral("Azul"));
    const auto *segunda = Evento(h, "PEDVENDAIT", "Alteração", 4);
    ASSERT_TRUE(Campo(segunda, "QTDE"));
    EXPECT_EQ(Campo(segunda, "QTDE")->ValorAnterior, QStringLiteral("2"));
    EXPECT_EQ(Campo(segunda, "QTDE")->ValorNovo, QStringLiteral("3"));
    // the deleted item keeps its three events; its last values have nothing after them
    const auto *incluido = Evento(h, "PEDVENDAIT", "Inclusão", 6);
    const auto *alterado = Evento(h, "PEDVENDAIT", "Alteração", 7);
    const auto *excluido = Evento(h, "PEDVENDAIT", "Exclusão", 8);
    ASSERT_TRUE(incluido && alterado && excluido);
    EXPECT_EQ(excluido->IdTabela, apagado);
    // The item's row is gone by now, so this 8 cannot come from the table. It is the value the
    // deletion logged as the one before it.
    EXPECT_EQ(Campo(alterado, "QTDE")->ValorNovo, QStringLiteral("8"));
    ASSERT_TRUE(Campo(excluido, "QTDE"));
    EXPECT_EQ(Campo(excluido, "QTDE")->ValorAnterior, QStringLiteral("8"));
    EXPECT_EQ(Campo(excluido, "QTDE")->ValorNovo, QString());
    ASSERT_TRUE(Campo(Evento(h, "PEDVENDA", "Alteração", 9), "SITPED"));
    EXPECT_EQ(Campo(Evento(h, "PEDVENDA", "Alteração", 9), "SITPED")->ValorNovo, QStringLiteral("B"));

    // the window lists the same events for the typed number
    TConsultaRegTabPedvenda janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Histórico de um registro de pedido de venda"));
    janela.edtChave->setText(QStringLiteral("5"));
    janela.Pesquisar();
    // Only top-level entries are counted, one for each of the eight events.
    EXPECT_EQ(janela.grdRegistros->topLevelItemCount(), 8);
    janela.edtChave->setText(QStringLiteral("abc"));
    janela.Pesquisar();
    // Text that is no number must also empty the grid, or the eight events of order 5 would still
    // be showing under a key they don't belong to.
    EXPECT_EQ(janela.grdRegistros->topLevelItemCount(), 0);
}

TEST_F(HistoricoNoBanco, OHistoricoDeUmOrcamento)
{
    Passo(QString::fromUtf8("insert into \"Orçamento\" (NUMORC, CLIENTE) values (40, 7)"), 0);
    Passo(QString::fromUtf8("insert into \"Orçamentoit\" (NUMORC, NUMREF, QTDE) values (40, 10, 1)"), 1);
    // This insert, the item's and the delivery row's share second 1. Evento still tells them apart
    // because each goes to a different table.
    Passo(QString::fromUtf8("insert into \"OrçamentoVC\" (NUMORC, VALOR) values (40, 100)"), 1);
    Passo(QString::fromUtf8("insert into ORCAM (NUMORC, ENTREGAR) values (40, 'S')"), 1);
    // The update below addresses the instalment by ID_vc, its own key, which differs in meaning
    // from the quote number the history is asked for.
    const int parcela = Valor(QString::fromUtf8("select ID_vc from \"OrçamentoVC\" where NUMORC = 40")).toInt();
    Passo(QString::fromUtf8("update \"OrçamentoVC\" set VALOR = 120 where ID_vc = %1").arg(parcela), 3);
    Passo(QString::fromUtf8("update ORCAM set ENTREGAR = 'N' where NUMORC = 40"), 4);
    Passo(QString::fromUtf8("delete from \"Orçamentoit\" where NUMORC = 40"), 5);

    const auto h = sales::HistoricoDoDocumento(sales::TabelasDoHistoricoDoOrcamento(), 40);
    // Four inserts, two updates and one deletion, gathered from four tables that share the quote
    // number.
    EXPECT_EQ(h.size(), 7u);
    // the instalment and the delivery row take their new values by their own keys
    ASSERT_TRUE(Campo(Evento(h, "OrçamentoVC", "Alteração", 3), "VALOR"));
    EXPECT_EQ(Campo(Evento(h, "OrçamentoVC", "Alteração", 3), "VALOR")->ValorNovo, QStringLiteral("120"));
    ASSERT_TRUE(Campo(Evento(h, "ORCAM", "Alteração", 4), "ENTREGAR"));
    EXPECT_EQ(Campo(Evento(h, "ORCAM", "Alteração", 4), "ENTREGAR")->ValorAnterior, QStringLiteral("S"));
    EXPECT_EQ(Campo(Evento(h, "ORCAM", "Alteração", 4), "ENTREGAR")->ValorNovo, QStringLiteral("N"));
    // The quote's only item was deleted at second 5, yet its insertion must still be listed, so
    // the item's events can't be found through the rows left in the table.
    EXPECT_TRUE(Evento(h, "Orçamentoit", "Inclusão", 1));
    EXPECT_TRUE(Evento(h, "Orçamentoit", "Exclusão", 5));
    TConsultaRegTabOrcamento janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Histórico de um registro de Orçamentos"));
}

}
