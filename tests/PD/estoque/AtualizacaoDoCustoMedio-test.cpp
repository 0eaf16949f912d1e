// The average-cost update on a real company database: the costs recomputed from the entries and
// exits of each place, a day's position kept once; the procedure by its name; a cancel after the
// first product leaves every cost as it was, checked by the table's rows; the refusal while the
// cost is kept at every movement.
#include "PD/estoque/AtualizacaoDoCustoMedio.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/procedures/CustoMedio.h"
#include "mainwindow/servicos/ComandosComRegras.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace custo_medio_teste {

class AtualizacaoDoCustoMedioNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC) values ('1', 'Depósito')",
                 "insert into REF (Numref, Codref, Ident, Unidade) values (1, 'A1', 'Parafuso', 'UN'), (2, 'B2', 'Porca', 'UN')",
                 "insert into DOCPAG (NUMINT, TIPMOV, LOCAL, DATAEMI, DATENT) values "
                 "(101, 'E', '1', '2026-05-01', '2026-05-01'), (102, 'E', '1', '2026-05-10', '2026-05-10'), "
                 "(103, 'E', '1', '2026-05-03', '2026-05-03')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (101, 1, 10, 5), (102, 1, 10, 8), (103, 2, 4, 2)",
                 "insert into DOCREC (NUMINT, TIPMOV, LOCAL, DATAEMI, DATSAI) values (201, 'S', '1', '2026-05-05', '2026-05-05')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 5, 20)",
                 // an old cost the update replaces
                 "insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ('1', 1, '2026-01-01', 99, 99)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QString Custos()
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select LOCAL, NUMREF, DATA, Saldo, CustoMedio from CustoMedioLocal order by NUMREF, DATA"));
        d.open();
        QStringList linhas;
        for (d.first(); !d.eof(); d.next())
            linhas << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(d.field(0).asString(), d.field(1).asString(), d.field(2).asDateTime().date().toString(Qt::ISODate))
                          .arg(d.field(3).asFloat())
                          .arg(d.field(4).asFloat(), 0, 'f', 4);
        return linhas.join(u';');
    }
};

// 10 at 5, 5 out, 10 at 8: (5 x 5 + 80) / 15 = 7.
TEST_F(AtualizacaoDoCustoMedioNoBanco, CustosRecalculadosDosMovimentos)
{
    ModuloDados->Empresa.beginTransaction();
    database::AtualizarCustoMedio(ModuloDados->Empresa);
    ModuloDados->Empresa.commit();
    EXPECT_EQ(Custos(), QStringLiteral("1|1|2026-05-01|10|5.0000;1|1|2026-05-05|5|5.0000;1|1|2026-05-10|15|7.0000;"
                                       "1|2|2026-05-03|4|2.0000"));
    // by its name, as the database's procedure, the same again
    db::Dataset p(QStringLiteral("stpAtualizarCustoMedio"));
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(QStringLiteral("AtualizarCustoMedio;1"));
    const QString antes = Custos();
    p.execProc();
    EXPECT_EQ(Custos(), antes);
}

// A "Cancelar" after the first product rolls back: the old costs stay, the new ones never land.
TEST_F(AtualizacaoDoCustoMedioNoBanco, CancelarNoMeioDeixaOsCustosComoEstavam)
{
    const QString antes = Custos();
    class TCancelaNoPrimeiro : public TEvolucao {
    public:
        bool Cancelado() override { return ++perguntas >= 1; }
        int perguntas = 0;
    } janela;
    EXPECT_FALSE(pd::AtualizarCustoMedioComEvolucao(ModuloDados->Empresa, janela));
    EXPECT_EQ(janela.perguntas, 1);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_EQ(Custos(), antes);
    // and run to the end, the window's way
    TEvolucao ate;
    EXPECT_TRUE(pd::AtualizarCustoMedioComEvolucao(ModuloDados->Empresa, ate));
    EXPECT_NE(Custos(), antes);
}

// "s" refuses as "S": the database keeps the cost at every movement.
TEST_F(AtualizacaoDoCustoMedioNoBanco, RecusadaComCustoACadaMovimento)
{
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarCustoMedio = 's'"));
    ModuloDados->ParametrosEmpresa.close();
    ModuloDados->ParametrosEmpresa.open();
    int chamadas = 0;
    CriarAtualizarCustoMedio() = [&] { ++chamadas; };
    EXPECT_THROW(AbrirAtualizarCustoMedio(), EErro);
    EXPECT_EQ(chamadas, 0);
}

}
