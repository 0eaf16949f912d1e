// The billing of outside-station fuellings into one payable, on a real company database (SQLite,
// and PostgreSQL in the _postgres run).
#include "fleet/combustivel/FaturamentoAbastecimento.h"
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class FaturamentoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // four fuellings of diesel (product 5) at 5.00, 5.00, 5.10, 5.10, the last with petrol too
        for (const char *sql : {
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, VALORLCTO) values (101, 'Abastecimento externo', 70, '2024-03-01', 100), "
                 "(102, 'Abastecimento externo', 70, '2024-03-02', 50), (103, 'Abastecimento externo', 70, '2024-03-03', 51), "
                 "(104, 'Abastecimento externo', 70, '2024-03-04', 122), (105, 'Entrada', 70, '2024-03-04', 10)",
                 "insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (101, 5, 20, 100), (102, 5, 10, 50), (103, 5, 10, 51), (104, 5, 20, 102), "
                 "(104, 6, 3, 20)",
                 "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (101, '3.1', 100), (102, '3.1', 50), (103, '3.1', 51), (104, '3.1', 100), "
                 "(104, '3.2', 22)",
                 "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (101, '3.1', 'OB1', 100), (102, '3.1', 'OB1', 50), "
                 "(103, '3.1', 'OB2', 51)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    double Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asFloat();
    }
    // The payable completed in the editor as the operator does: its place, the cost centres the
    // fuellings lacked, then saved. `antes` runs just before the save (another desk at work).
    // Its number, 0 when refused, `mensagem` telling why.
    int Gerar(const QList<int> &marcados, const QList<TRateioDoFaturamento> &centros = {}, const std::function<void()> &antes = {},
              const QDate &emissao = QDate(2024, 3, 31))
    {
        return GerarFaturamentoNoEditor(70, emissao, marcados, [&](TEdicaoDocFinanceiro &e) {
            e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
            db::Dataset *cc = e.Conjunto(QStringLiteral("qryDocpagcc"));
            for (const TRateioDoFaturamento &r : centros) {
                cc->append();
                cc->fieldByName(QStringLiteral("CONTAEV")).setValue(r.Categoria);
                cc->fieldByName(QStringLiteral("CONTACC")).setValue(r.CentroDeCusto);
                cc->fieldByName(QStringLiteral("VALOR")).setValue(r.Valor);
                cc->post();
            }
            if (antes)
                antes();
            int chave = 0;
            mensagem.clear();
            e.GravarRegistro(false, mensagem, &chave, true);
            return mensagem.isEmpty();
        });
    }
    // what 104 lacks
    const QList<TRateioDoFaturamento> centrosDo104{{QStringLiteral("3.1"), QStringLiteral("OB3"), 100}, {QStringLiteral("3.2"), QStringLiteral("OB3"), 22}};
    QString mensagem;
    static QString Falha(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
};

// A fuelling's lines come by increasing unit value whatever order they were typed in: petrol at
// 6.6667 typed before diesel at 4.00 and 5.50 gives the diesel items first.
TEST_F(FaturamentoNoBanco, ItensPorValorUnitarioCrescente)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, VALORLCTO) "
                                                "values (106, 'Abastecimento externo', 70, '2024-03-05', 115)"));
    ModuloDados->Empresa.execute(
        QStringLiteral("insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (106, 6, 3, 20), (106, 5, 10, 55), (106, 5, 10, 40)"));
    const TFaturamento f = MontarFaturamento(ModuloDados->Empresa, {106});
    ASSERT_EQ(f.Itens.size(), 3);
    const double unitarios[] = {4.0, 5.5, 6.6667};
    const int produtos[] = {5, 5, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.Itens[i].Produto, produtos[i]) << i;
        EXPECT_DOUBLE_EQ(f.Itens[i].ValorUnitario, unitarios[i]) << i;
    }
}

// One item per product and unit price: a second 5.10 joins the first 5.10, never the 5.00; the
// items, categories and cost centres add up to the fuellings.
TEST_F(FaturamentoNoBanco, ItensPorProdutoEPreco)
{
    const TFaturamento f = MontarFaturamento(ModuloDados->Empresa, {101, 102, 103, 104});
    ASSERT_EQ(f.Itens.size(), 3);
    struct Item {
        int produto;
        double qtde, unitario, total;
    } esperados[] = {{5, 30, 5.0, 150}, {5, 30, 5.1, 153}, {6, 3, 6.6667, 20}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Itens[i].Produto, esperados[i].produto);
        EXPECT_DOUBLE_EQ(f.Itens[i].Quantidade, esperados[i].qtde);
        EXPECT_DOUBLE_EQ(f.Itens[i].ValorUnitario, esperados[i].unitario);
        EXPECT_DOUBLE_EQ(f.Itens[i].Total, esperados[i].total);
    }
    EXPECT_DOUBLE_EQ(f.Total, 323);
    ASSERT_EQ(f.Categorias.size(), 2);
    EXPECT_DOUBLE_EQ(f.Categorias[0].Valor, 301);
    ASSERT_EQ(f.CentrosDeCusto.size(), 2);
    EXPECT_DOUBLE_EQ(f.CentrosDeCusto[0].Valor, 150);

    const int pagar = Gerar({101, 102, 103, 104}, centrosDo104);
    ASSERT_GT(pagar, 0) << mensagem.toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag = %1").arg(pagar)), 4);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from DOCPAGCP where NUMINT in (select NUMINT from DOCPAG where ID_Docpag = %1)")
                               .arg(pagar)),
                     Valor(QStringLiteral("select sum(round(QTDE * VALOR, 2)) from DOCPAGIT where NUMINT = %1").arg(pagar)));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = %1").arg(pagar)), 323);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")), 1);
}

// Two desks bill one fuelling: the first payable links it, the second is refused whole.
TEST_F(FaturamentoNoBanco, DuasMesasUmAbastecimento)
{
    const int primeiro = Gerar({101, 102});
    ASSERT_GT(primeiro, 0) << mensagem.toStdString();
    EXPECT_EQ(Gerar({102, 103}), 0);
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8("já foram faturados"))) << mensagem.toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")), 1);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ID_Docpag from DOCPAG where NUMINT = 102")), primeiro);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = 103 and ID_Docpag is null")), 1);
    // a document that is not an external fuelling is never linked
    EXPECT_EQ(Gerar({105}), 0);
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null")), 2);
}

// A failure after the payable's row was written (a fuelling another desk billed while the
// payable was typed) leaves no payable, no lines and every fuelling unbilled.
TEST_F(FaturamentoNoBanco, FalhaDepoisDoPagarNaoDeixaNada)
{
    EXPECT_EQ(Gerar({101, 102}, {}, [] { ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set ID_Docpag = 999 where NUMINT = 102")); }), 0);
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8("já foram faturados"))) << mensagem.toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")), 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = 101 and ID_Docpag is null")), 1);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAGIT")), 0);
}

TEST_F(FaturamentoNoBanco, RecusasAntesDeGravar)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR) values (109, 'Abastecimento externo', 70)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (109, 5, 0, 10)"));
    EXPECT_EQ(Falha([&] { MontarFaturamento(ModuloDados->Empresa, {}); }), QString::fromUtf8("Marque os abastecimentos que a fatura cobre"));
    EXPECT_EQ(Falha([&] { MontarFaturamento(ModuloDados->Empresa, {109}); }), QString::fromUtf8("O abastecimento 109 tem combustível sem quantidade"));
    EXPECT_EQ(Falha([&] { GerarFaturamentoNoEditor(0, QDate(2024, 3, 31), {101}, [](TEdicaoDocFinanceiro &) { return true; }); }),
              QStringLiteral("O fornecedor deve ser definido"));
}

}

namespace {

// An ordinary payable is no billing; a reversed billing's fuellings bill again.
TEST_F(FaturamentoNoBanco, EstornoLiberaOsAbastecimentos)
{
    EXPECT_FALSE(EhFaturamentoDeAbastecimento(ModuloDados->Empresa, 105));
    EXPECT_EQ(Falha([&] { EstornarFaturamento(ModuloDados->Empresa, 105); }), QString::fromUtf8("Não há documento selecionado"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = 105")), 1);
    const int pagar = Gerar({101, 102});
    ASSERT_GT(pagar, 0) << mensagem.toStdString();
    EXPECT_TRUE(EhFaturamentoDeAbastecimento(ModuloDados->Empresa, pagar));
    EstornarFaturamento(ModuloDados->Empresa, pagar);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = %1").arg(pagar)), 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAGIT where NUMINT = %1").arg(pagar)), 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null")), 0);
    EXPECT_FALSE(EhFaturamentoDeAbastecimento(ModuloDados->Empresa, pagar));
    const int outro = Gerar({101, 102}, {}, {}, QDate(2024, 4, 1));
    ASSERT_GT(outro, 0) << mensagem.toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag = %1").arg(outro)), 2);
}

}

namespace {

// The payable prepared in the kind-30 editor: cancelled, nothing is written; the editor wants
// the cost centres to cover the payable, so fuellings without them are completed there.
TEST_F(FaturamentoNoBanco, PeloEditorDoPagar)
{
    const auto linhas = [](int pagar) {
        QStringList r;
        for (const QString &sql : {QStringLiteral("select count(*) as n, sum(QTDE) as q, sum(QTDE * VALOR) as v from DOCPAGIT where NUMINT = %1"),
                                   QStringLiteral("select count(*) as n, sum(VALOR) as v from DOCPAGEV where NUMDOC = %1"),
                                   QStringLiteral("select count(*) as n, sum(VALOR) as v from DOCPAGCC where NUMDOC = %1"),
                                   QStringLiteral("select count(*) from DOCPAG where ID_Docpag = %1")})
        {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(sql.arg(pagar));
            d.open();
            for (int i = 0; i < d.fieldCount(); ++i)
                r << QString::number(d.field(i).asFloat(), 'f', 2);
        }
        return r.join(u'|');
    };
    EXPECT_EQ(GerarFaturamentoNoEditor(70, QDate(2024, 3, 31), {101, 102}, [](TEdicaoDocFinanceiro &) { return false; }), 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")), 0);
    // 104 has no cost centres: left so, the editor refuses
    EXPECT_EQ(Gerar({101, 102, 103, 104}), 0);
    EXPECT_EQ(mensagem, QString::fromUtf8("Valor total da classificação por centro de custo não confere com o valor do documento"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null")), 0);
    const int pagar = Gerar({101, 102});
    ASSERT_GT(pagar, 0) << mensagem.toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = %1 and Tipo = 'Simples faturamento' and FORNECEDOR = 70")
                               .arg(pagar)),
                     1);
    EXPECT_EQ(linhas(pagar), QStringLiteral("1.00|30.00|150.00|1.00|150.00|1.00|150.00|2.00"));
    EstornarFaturamento(ModuloDados->Empresa, pagar);
    // completed in the editor, the cost centres 104 lacked join those of the others
    const int todos = Gerar({101, 102, 103, 104}, centrosDo104);
    ASSERT_GT(todos, 0) << mensagem.toStdString();
    EXPECT_EQ(linhas(todos), QStringLiteral("3.00|63.00|323.00|2.00|323.00|4.00|323.00|4.00"));
}

}
