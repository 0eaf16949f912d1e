// The pending services of a closed order by the fleet's mode: "2" makes them waiting predictive
// services, "3" carries copies into a corrective order and into the next generated one; reopening
// undoes that only while nothing was done with what it made.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace {

class PendentesDaOS : public FrotaDaOS {
protected:
    void Modo(const char *modo) { Sql(QStringLiteral("update PARFROTA set ModoTratamentoItensPendentesOS = '%1'").arg(QLatin1String(modo))); }
    // An open order of E1 with two pending services (one measured 7.6) and one done.
    int OrdemComPendentes(const char *tipoSV = "P")
    {
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, MARCSOLIC, DATASOLIC) values "
                           "('ANTIGA%2', 'A', '%1', 'E1', 950, '2026-03-01')")
                .arg(QLatin1String(tipoSV))
                .arg(++ordens));
        const int numos = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, HORAS, ACUMINT, DATAPREV, MEDICAO, SERVICO) values "
                           "(%1, 1, 'LB01', 'P', 'L', 250, 1000.4, '2026-03-02', 7.6, 'ver vazamento'), "
                           "(%1, 2, 'LB02', 'P', 'L', 500, 1000, null, null, null)")
                .arg(numos));
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS, MARCREAL) values (%1, 3, 'RV01', 'P', 'R', 'R', 990)")
                .arg(numos));
        return numos;
    }
    void Saida(int numos, bool fechada)
    {
        Sql(QString::fromUtf8("update OSINTERNASM set Saída = %1 where NUMOS = %2").arg(fechada ? QStringLiteral("'2026-03-05'") : QStringLiteral("null")).arg(numos));
    }
    // The save of the order in the editor: both operations in one transaction.
    void Salvar(int numos)
    {
        TOS os;
        db::TransactionGuard t(ModuloDados->Empresa);
        os.GerarServicosPreditivosDosPendentes(numos);
        os.TransferirPendentesParaCorretiva(numos);
        t.commit();
    }
    int ordens = 0;
    QString Mensagem(int numos)
    {
        try {
            Salvar(numos);
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
};

// Mode "2": closing makes one waiting predictive service per pending service; saving again
// none more; reopening removes them; reopening once a generated order took one is refused.
TEST_F(PendentesDaOS, ModoDoisPreditivos)
{
    Modo("2");
    Maquina(QStringLiteral("E1"), 1, {1000, 1300});
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    const int numos = OrdemComPendentes();
    Salvar(numos);
    EXPECT_EQ(Contar(QStringLiteral("SvPend")), 0) << "an open order makes nothing";

    Saida(numos, true);
    Salvar(numos);
    EXPECT_EQ(Contar(QStringLiteral("SvPend where Equipamento = 'E1' and NUMOS is null")), 2);
    EXPECT_EQ(Valor(QString::fromUtf8("select Serviço + '/' + Tipo from SvPend where Data is not null")).toString(), QStringLiteral("LB01/L"));
    Salvar(numos);
    EXPECT_EQ(Contar(QStringLiteral("SvPend")), 2) << "saved again: no further rows";

    Saida(numos, false);
    Salvar(numos);
    EXPECT_EQ(Contar(QStringLiteral("SvPend")), 0) << "reopened: both removed";

    Saida(numos, true);
    Salvar(numos);
    {
        TOS os;
        db::TransactionGuard t(ModuloDados->Empresa);
        ASSERT_GT(os.GerarOS(QStringLiteral("E1")), 0);
        t.commit();
    }
    EXPECT_EQ(Contar(QStringLiteral("SvPend where NUMOS is not null")), 2) << "the generated order took them";
    Saida(numos, false);
    EXPECT_EQ(Mensagem(numos), QString::fromUtf8("A Data de saída não pode ser removida porque os serviços preditivos gerados pelos itens "
                                                 "pendentes desta OS já foram incluídos em uma nova OS"));
    EXPECT_EQ(Contar(QStringLiteral("SvPend")), 2) << "the refused save removed nothing";
}

// Mode "3": closing without an open corrective order creates one (automatic, corrective, coded
// for the order's equipment) with exact copies of the pending services; reopening removes the
// copies and that order; a copy done meanwhile refuses the reopening.
TEST_F(PendentesDaOS, ModoTresCorretivaAutomatica)
{
    Modo("3");
    Maquina(QStringLiteral("E1"), 1, {1000});
    const int numos = OrdemComPendentes();
    Saida(numos, true);
    Salvar(numos);
    const int corretiva = Valor(QStringLiteral("select NUMOS from OSINTERNASM where TIPOSV = 'C'")).toInt();
    ASSERT_GT(corretiva, 0);
    EXPECT_EQ(Valor(QStringLiteral("select TIPOOS + '/' + EQUIPAMENTO from OSINTERNASM where NUMOS = %1").arg(corretiva)).toString(),
              QStringLiteral("A/E1"));
    EXPECT_EQ(Valor(QStringLiteral("select CODOS from OSINTERNASM where NUMOS = %1").arg(corretiva)).toString(), QStringLiteral("2026PAT00001C"));
    EXPECT_EQ(Valor(QStringLiteral("select MARCSOLIC from OSINTERNASM where NUMOS = %1").arg(corretiva)).toDouble(), 950);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where NUMOS = %1 and TIPO = 'C' and STATUS = 'P' and IdItOSdeOrigem is not null").arg(corretiva)), 2);
    // copied as they stand: 7.6 stays 7.6, 1000.4 stays 1000.4, the item number and the texts too
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select MEDICAO from ITOSINTERNASM where NUMOS = %1 and ITEM = 1").arg(corretiva)).toDouble(), 7.6);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ACUMINT from ITOSINTERNASM where NUMOS = %1 and ITEM = 1").arg(corretiva)).toDouble(), 1000.4);
    EXPECT_EQ(Valor(QStringLiteral("select SERVICO from ITOSINTERNASM where NUMOS = %1 and ITEM = 1").arg(corretiva)).toString(),
              QStringLiteral("ver vazamento"));
    Salvar(numos);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where IdItOSdeOrigem is not null")), 2) << "copied once";

    Saida(numos, false);
    Salvar(numos);
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM where NUMOS = %1").arg(corretiva)), 0) << "the order made for the copies goes";
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where IdItOSdeOrigem is not null")), 0);

    Saida(numos, true);
    Salvar(numos);
    Sql(QStringLiteral("update ITOSINTERNASM set STATUS = 'R' where IdItOSdeOrigem is not null and ITEM = 2"));
    Saida(numos, false);
    EXPECT_TRUE(Mensagem(numos).startsWith(QString::fromUtf8("A Data de saída não pode ser removida porque os serviços pendentes desta OS")));
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where IdItOSdeOrigem is not null")), 2) << "nothing removed";
}

// Mode "3": a generated preventive order takes copies of the pending services of the machine's
// open corrective order, which is then transferred and no source again; any other mode leaves
// everything where it is.
TEST_F(PendentesDaOS, ModoTresGeracaoIncorporaEOutrosModosNada)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    const int corretiva = OrdemComPendentes("C");
    Modo("1");
    Saida(corretiva, true);
    Salvar(corretiva);
    EXPECT_EQ(Contar(QStringLiteral("SvPend")), 0);
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 1);
    Saida(corretiva, false);

    Modo("3");
    int numos = 0;
    {
        TOS os;
        db::TransactionGuard t(ModuloDados->Empresa);
        numos = os.GerarOS(QStringLiteral("E1"));
        t.commit();
    }
    ASSERT_GT(numos, 0);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where NUMOS = %1 and TIPO = 'C' and IdItOSdeOrigem is not null").arg(numos)), 2);
    EXPECT_EQ(Valor(QStringLiteral("select Transferida from OSINTERNASM where NUMOS = %1").arg(corretiva)).toString(), QStringLiteral("S"));
    // a transferred order is no target for the next closing either
    const int outra = OrdemComPendentes("C");
    Saida(outra, true);
    Salvar(outra);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where IdItOSdeOrigem is not null and NUMOS = %1").arg(corretiva)), 0);
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM where CODOS = '2026PAT00001C'")), 1) << "a new corrective for them";
}

}
