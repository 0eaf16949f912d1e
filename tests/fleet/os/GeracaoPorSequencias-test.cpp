// The preventive generation by maintenance sequences: the overhaul of the next step, due when the
// fleet's main service is, the step and the reference point moved on; and the subassemblies.
#include "fleet/os/FrotaDaOS.h"
#include "fleet/os/GeracaoPorSequencias.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace {

class GeracaoPorSequencias : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (!ModuloDados)
            return;
        for (const char *sql : {
                 "update PARFROTA set ServicoPrincipalPreventivas = 'RV01'",
                 "update MODELOSM set INDICEANT = 50",
                 "insert into SeqMan (Nome, Intervalo) values ('Hora', 250)",
                 "insert into SeqManProg (Tipo, Ordem, Progressão, Sequencia) values ('Hora', 1, 1, 250), ('Hora', 2, 2, 500), ('Hora', 3, 3, 1000)",
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')",
                 "update TABSER set eTrocaDeOleo = 'S' where CODIGO = 'LB01'",
             })
            Sql(QString::fromUtf8(sql));
        for (const int h : {250, 500, 1000})
            ItemDoPlano(QStringLiteral("1"), QStringLiteral("RV01"), h);
        ItemDoPlano(QStringLiteral("1"), QStringLiteral("LB01"), 500, QStringLiteral("null"), QStringLiteral("'MOT'"));
    }
    int Gerar(TOSVond &os, const QString &prefixo)
    {
        db::TransactionGuard t(ModuloDados->Empresa);
        const int n = os.GerarOS(prefixo);
        t.commit();
        return n;
    }
    QString Referencia(const QString &prefixo)
    {
        return Valor(QStringLiteral("select cast(cast(AcRef as int) as varchar(10)) + '/' + cast(cast(SeqRef as int) as varchar(10)) from EQUIPSM where PREFIXO = '%1'").arg(prefixo)).toString();
    }
};

// Last done at 750 with the base interval 250 and INDICEANT 50: due at 1000, so generated from a
// meter of 950 (not 940); SeqRef 2 takes the third step (1000), which brings the lower overhauls'
// services; AcRef becomes 1000 and SeqRef 3, and after the last step the first comes again.
TEST_F(GeracaoPorSequencias, PassoSeguinteEVencimentoDoPrincipal)
{
    Maquina(QStringLiteral("E1"), 1, {940});
    Sql(QStringLiteral("update EQUIPSM set AcRef = 750, SeqRef = 2"));
    TOSVond os;
    EXPECT_EQ(Gerar(os, QStringLiteral("E1")), 0) << "940 is short of 1000 - 50";
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);

    Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado) values (1, '2026-04-01', 950, 950)"));
    const int numos = Gerar(os, QStringLiteral("E1"));
    ASSERT_GT(numos, 0) << os.Motivo().toStdString();
    EXPECT_TRUE(os.PrincipalEncontrado());
    EXPECT_TRUE(os.Advertencia().isEmpty());
    EXPECT_EQ(Referencia(QStringLiteral("E1")), QStringLiteral("1000/3"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ITOSINTERNASM where NUMOS = %1 and CODSERVICO = 'RV01' and HORAS = 1000 "
                                   "and ACUMINT = 1000 and MARCPREV = 1000").arg(numos)).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ITOSINTERNASM where NUMOS = %1 and CODSERVICO = 'LB01' and HORAS = 500").arg(numos)).toInt(), 1)
        << "500 divides the overhaul of 1000";
    EXPECT_EQ(Valor(QString::fromUtf8("select Observações from OSINTERNASM where NUMOS = %1").arg(numos)).toString(), QStringLiteral("Motor"))
        << "the compartments whose oil is changed";
    EXPECT_EQ(Valor(QStringLiteral("select Local from OSINTERNASM where NUMOS = %1").arg(numos)).toString(), QStringLiteral("OF1"));

    // after the last step the first: the 250 overhaul, due at 1250 (generated from 1200)
    Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado) values (1, '2026-05-01', 1200, 1200)"));
    const int segunda = Gerar(os, QStringLiteral("E1"));
    ASSERT_GT(segunda, 0) << os.Motivo().toStdString();
    EXPECT_EQ(Referencia(QStringLiteral("E1")), QStringLiteral("1250/1"));
    EXPECT_EQ(Valor(QStringLiteral("select HORAS from ITOSINTERNASM where NUMOS = %1 and CODSERVICO = 'RV01'").arg(segunda)).toInt(), 250);
}

// Without the main service in the fleet's parameters nothing is generated; a model whose plan has
// nothing for the overhaul gives the reason; the main service only as a lower overhaul still
// generates, with the warning naming the model and the overhaul.
TEST_F(GeracaoPorSequencias, SemPrincipalMotivoEAdvertencia)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    Sql(QStringLiteral("update EQUIPSM set AcRef = 750, SeqRef = 2"));
    TOSVond os;
    Sql(QStringLiteral("update PARFROTA set ServicoPrincipalPreventivas = null"));
    EXPECT_EQ(Gerar(os, QStringLiteral("E1")), 0);
    EXPECT_TRUE(os.Motivo().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);

    Sql(QStringLiteral("update PARFROTA set ServicoPrincipalPreventivas = 'RV01'"));
    Sql(QStringLiteral("delete from ITPLANOINTERVSM where HORAS = 1000"));
    const int numos = Gerar(os, QStringLiteral("E1"));
    ASSERT_GT(numos, 0);
    EXPECT_FALSE(os.PrincipalEncontrado());
    EXPECT_EQ(os.Advertencia(), QString::fromUtf8("Modelo CAT está sem serviço preventivo mecânico para a sequência de 1000"));
    EXPECT_EQ(Valor(QStringLiteral("select HORAS from ITOSINTERNASM where NUMOS = %1 and CODSERVICO = 'RV01'").arg(numos)).toInt(), 500);

    Sql(QStringLiteral("delete from ITPLANOINTERVSM"));
    Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado) values (1, '2026-05-01', 2000, 2000)"));
    EXPECT_EQ(Gerar(os, QStringLiteral("E1")), 0);
    EXPECT_EQ(os.Motivo(), QString::fromUtf8("Não há serviços cadastrados para o modelo 'CAT' plano básico"));
}

// A subassembly whose durability is reached gets its order of one item, once; one without
// preventive service gives the reason.
TEST_F(GeracaoPorSequencias, Subconjuntos)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    Sql(QStringLiteral("insert into SUBCONJSM (CODIGO, EQUIPAMENTO, MARCACUM, ParametroDurabilidade, ServicoPreventivo) values "
                       "('SC1', 'E1', 960, 1000, 'RV01'), ('SC2', 'E1', 999, 1000, null), ('SC3', 'E1', 100, 1000, 'RV01')"));
    TOSVond os;
    const auto devidos = os.SubconjuntosDevidos(QStringLiteral("E1"));
    ASSERT_EQ(devidos.size(), 2u);
    EXPECT_EQ(devidos[0].codigo, QStringLiteral("SC1"));
    int numos = 0;
    {
        db::TransactionGuard t(ModuloDados->Empresa);
        numos = os.GerarOSSubconjunto(devidos[0].id);
        t.commit();
    }
    ASSERT_GT(numos, 0);
    EXPECT_EQ(Valor(QStringLiteral("select SUBTIPO + '/' + TIPOSV from OSINTERNASM where NUMOS = %1").arg(numos)).toString(), QStringLiteral("Subconjunto/P"));
    EXPECT_EQ(Valor(QStringLiteral("select HORAS from ITOSINTERNASM where NUMOS = %1 and SUBCONJUNTO = %2").arg(numos).arg(devidos[0].id)).toInt(), 950);
    EXPECT_EQ(os.SubconjuntosDevidos(QStringLiteral("E1")).size(), 1u) << "its pending order keeps it off the list";
    EXPECT_EQ(os.GerarOSSubconjunto(devidos[1].id), 0);
    EXPECT_EQ(os.Motivo(), QString::fromUtf8("Não há serviço preventivo cadastrado para o subconjunto SC2"));
}

}
