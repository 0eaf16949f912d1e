// The preventive generation of one machine from its model's plan: which services fall due, the
// order written with them, the waiting predictive services it takes, and what stays as it was
// when the generation fails or another workstation generated first.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class GeracaoPreventiva : public FrotaDaOS {
protected:
    // One generation in its own transaction, as the generation window runs it.
    int Gerar(const QString &prefixo, TOS &os)
    {
        db::TransactionGuard t(os.Conexao());
        const int n = os.GerarOS(prefixo);
        t.commit();
        return n;
    }
    int Gerar(const QString &prefixo)
    {
        TOS os;
        return Gerar(prefixo, os);
    }
    // The order's services as "service:interval@due" in insertion order.
    QStringList Itens(int numos)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select CODSERVICO, HORAS, ACUMINT, TIPO from ITOSINTERNASM where NUMOS = %1 order by ID_ITOSINTERNA").arg(numos));
        d.open();
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << QStringLiteral("%1:%2@%3%4")
                     .arg(d.field(0).asString().trimmed())
                     .arg(d.field(1).isNull() ? QStringLiteral("-") : QString::number(d.field(1).asInteger()))
                     .arg(d.field(2).isNull() ? QStringLiteral("-") : QString::number(d.field(2).asFloat()))
                     .arg(d.field(3).asString().trimmed() == u"C" ? QStringLiteral(" C") : QString());
        return l;
    }
    double AcRef(const QString &prefixo) { return Valor(QStringLiteral("select coalesce(AcRef, -1) from EQUIPSM where PREFIXO = '%1'").arg(prefixo)).toDouble(); }
};

// Items of 250, 500 and 1000 of one stop service all due: the greatest only. The order is the
// generated preventive of the workshop, its header from the meter, AcRef the meter now.
TEST_F(GeracaoPreventiva, SoOMaiorIntervaloDevido)
{
    Maquina(QStringLiteral("E1"), 1, {400, 1000});
    for (const int h : {250, 500, 1000})
        ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), h);
    TOS os;
    const int numos = Gerar(QStringLiteral("E1"), os);
    ASSERT_GT(numos, 0);
    EXPECT_EQ(Itens(numos), QStringList{QStringLiteral("RV01:1000@1000")});
    EXPECT_EQ(os.CodigoGerado(), Valor(QStringLiteral("select CODOS from OSINTERNASM where NUMOS = %1").arg(numos)).toString());
    EXPECT_TRUE(os.CodigoGerado().startsWith(QString::number(ModuloDados->ObterDataServidor().year()) + QStringLiteral("OF1")));
    EXPECT_EQ(Valor(QStringLiteral("select TIPOOS + '/' + TIPOSV + '/' + Local + '/' + Liberada from OSINTERNASM where NUMOS = %1")
                        .arg(numos))
                  .toString(),
              QStringLiteral("A/P/OF1/N"));
    EXPECT_EQ(Valor(QStringLiteral("select MARCSOLIC from OSINTERNASM where NUMOS = %1").arg(numos)).toDouble(), 1000);
    EXPECT_EQ(Valor(QStringLiteral("select STATUS from ITOSINTERNASM where NUMOS = %1").arg(numos)).toString(), QStringLiteral("P"));
    // the trigger is the first reading that reached the due point
    EXPECT_EQ(Valor(QStringLiteral("select ACUMDISP from ITOSINTERNASM where NUMOS = %1").arg(numos)).toDouble(), 1000);
    EXPECT_EQ(Valor(QStringLiteral("select DATAPREV from ITOSINTERNASM where NUMOS = %1").arg(numos)).toDateTime().date(), QDate(2026, 3, 2));
    EXPECT_EQ(AcRef(QStringLiteral("E1")), 1000);
    EXPECT_EQ(Gerar(QStringLiteral("E1")), 0) << "nothing more is due until the meter moves";
}

// After a 1000 stop service, a second pass takes the service of 500 due at 1500 (500 divides
// 1000), not the one of 300; the joint service comes with its parent, once, with its check of an
// active component only.
TEST_F(GeracaoPreventiva, SegundaPassadaEAgregados)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    const int revisao = ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    ItemDoPlano(QStringLiteral("L"), QStringLiteral("LB01"), 500);
    ItemDoPlano(QStringLiteral("L"), QStringLiteral("LB02"), 300);
    Realizado(QStringLiteral("E1"), QStringLiteral("L"), QStringLiteral("LB01"), 500, 1000);
    Realizado(QStringLiteral("E1"), QStringLiteral("L"), QStringLiteral("LB02"), 300, 1000);
    // PR01 joins the revision
    const int agregado = ItemDoPlano(QStringLiteral("1"), QStringLiteral("PR01"), 2000);
    Sql(QStringLiteral("insert into ITPLANOINTERVAG (ID_Item, ID_ItemAgregado) values (%1, %2)").arg(revisao).arg(agregado));
    Sql(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'MOT')"));
    const int compartimento = Valor(QStringLiteral("select max(Id_COMPARTMOD) from COMPARTMOD")).toInt();
    Sql(QStringLiteral("insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde, Inativo) values (%1, 1, 1, 'N'), (%1, 2, 1, 'S')").arg(compartimento));
    const int ativo = Valor(QStringLiteral("select min(ID) from COMPARTMODCP")).toInt();
    const int inativo = Valor(QStringLiteral("select max(ID) from COMPARTMODCP")).toInt();
    Sql(QStringLiteral("insert into ITPLANOINTERVCP (ID_Item, ID_Componente, Obs) values (%1, %2, 'nível'), (%1, %3, 'velho')")
            .arg(agregado)
            .arg(ativo)
            .arg(inativo));

    const int numos = Gerar(QStringLiteral("E1"));
    ASSERT_GT(numos, 0);
    EXPECT_EQ(Itens(numos), (QStringList{QStringLiteral("RV01:1000@1000"), QStringLiteral("PR01:2000@1000"), QStringLiteral("LB01:500@1500")}));
    const int itemAgregado = Valor(QStringLiteral("select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = %1 and CODSERVICO = 'PR01'").arg(numos)).toInt();
    EXPECT_EQ(Valor(QStringLiteral("select AgregadoAoItem from ITOSINTERNASM where ID_ITOSINTERNA = %1").arg(itemAgregado)).toInt(),
              Valor(QStringLiteral("select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = %1 and CODSERVICO = 'RV01'").arg(numos)).toInt());
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNACP where ID_ITOSINTERNA = %1").arg(itemAgregado)), 1);
    EXPECT_EQ(Valor(QStringLiteral("select ID_Componente from ITOSINTERNACP where ID_ITOSINTERNA = %1").arg(itemAgregado)).toInt(), ativo);
}

// Plans that never or cannot generate: without stop services nothing; an item without interval
// is skipped and told; a model without plan items refuses; a new machine is first due at its
// first interval.
TEST_F(GeracaoPreventiva, PlanosQueNaoGeramEPrimeiroIntervalo)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    EXPECT_THROW(
        {
            try {
                Gerar(QStringLiteral("E1"));
            } catch (const EErro &e) {
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Não há intervenção registrada para o modelo 'CAT' plano básico"));
                throw;
            }
        },
        EErro);

    ItemDoPlano(QStringLiteral("L"), QStringLiteral("LB01"), 250);
    EXPECT_EQ(Gerar(QStringLiteral("E1")), 0) << "services without stop alone never generate";
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);
    EXPECT_EQ(AcRef(QStringLiteral("E1")), -1) << "AcRef stays as it was";

    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, SERVICO, HORAS) values ('CAT', 'R', 'RV01', 0)"));
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("PR01"), 250, QStringLiteral("100"));
    TOS os;
    const int numos = Gerar(QStringLiteral("E1"), os);
    ASSERT_GT(numos, 0);
    EXPECT_EQ(Itens(numos), (QStringList{QStringLiteral("PR01:250@100"), QStringLiteral("LB01:250@250")}));
    EXPECT_EQ(os.Avisos(), QStringList{QString::fromUtf8("O serviço RV01 do plano do modelo CAT está sem intervalo e não foi gerado")});

    // the window starts where the last one ended, 1000 + INDICEANT 100, and reaches 1200 + 100
    Sql(QStringLiteral("update MODELOSM set INDICEANT = 100"));
    Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado) values (1, '2026-04-01', 1200, 1200)"));
    Realizado(QStringLiteral("E1"), QStringLiteral("R"), QStringLiteral("PR01"), 250, 1000);
    const int segunda = Gerar(QStringLiteral("E1"));
    ASSERT_GT(segunda, 0);
    EXPECT_EQ(Itens(segunda), (QStringList{QStringLiteral("PR01:250@1250"), QStringLiteral("LB01:250@1250")}));
}

// The waiting predictive services: one without an execution reading enters the order, one
// whose execution reading is still ahead waits.
TEST_F(GeracaoPreventiva, PreditivosDevidosEntram)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    Sql(QString::fromUtf8("insert into SvPend (Equipamento, Serviço, Tipo, Marcação, Data, Execução, Obs) values "
                          "('E1', 'PR01', '1', null, '2026-03-01', null, 'vibração'), ('E1', 'LB02', 'L', 900, '2026-03-01', 1500, 'filtro')"));
    const int numos = Gerar(QStringLiteral("E1"));
    ASSERT_GT(numos, 0);
    EXPECT_EQ(Itens(numos), (QStringList{QStringLiteral("RV01:1000@1000"), QStringLiteral("PR01:-@- C")}));
    EXPECT_EQ(Valor(QStringLiteral("select SERVICO from ITOSINTERNASM where NUMOS = %1 and CODSERVICO = 'PR01'").arg(numos)).toString(),
              QString::fromUtf8("vibração"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMOS from SvPend where Serviço = 'PR01'")).toInt(), numos);
    EXPECT_TRUE(Valor(QStringLiteral("select NUMOS from SvPend where Serviço = 'LB02'")).isNull());
}

// A fault in the middle of one machine's generation: no order, no item, no predictive service
// taken, AcRef as it was, and the code's number given again by the next generation.
TEST_F(GeracaoPreventiva, FalhaNoMeioNaoDeixaNada)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV02"), 500);
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO) values ('RV02', 'Revisão leve')"));
    Sql(QString::fromUtf8("insert into SvPend (Equipamento, Serviço, Tipo) values ('E1', 'PR01', '1')"));
    Sql(QStringLiteral("update EQUIPSM set AcRef = 10"));
    TOS os;
    int itens = 0;
    os.AoPassar = [&](const QString &etapa) {
        if (etapa == u"item" && ++itens == 2)
            throw std::runtime_error("queda da rede");
    };
    EXPECT_ANY_THROW(Gerar(QStringLiteral("E1"), os));
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM")), 0);
    EXPECT_TRUE(Valor(QStringLiteral("select NUMOS from SvPend")).isNull());
    EXPECT_EQ(AcRef(QStringLiteral("E1")), 10);

    os.AoPassar = nullptr;
    const int numos = Gerar(QStringLiteral("E1"), os);
    ASSERT_GT(numos, 0);
    EXPECT_TRUE(os.CodigoGerado().endsWith(QStringLiteral("00001P"))) << os.CodigoGerado().toStdString();
}

// Two workstations generating one machine: the one that finds AcRef moved by the other's
// committed generation fails and writes nothing, so there is one order (PostgreSQL may refuse
// it earlier, on the number counter or as its own conflict of the transaction's snapshot). On PostgreSQL the
// other generates while the first is between its reading and its writing; SQLite lets one
// writer at a time, so there the second simply comes after and finds nothing due.
TEST_F(GeracaoPreventiva, DuasEstacoesUmaMaquinaUmaOS)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    db::Connection &segunda = OutraEstacao();
    TOS primeira, outraEstacao(nullptr, &segunda);
    int numosDaOutra = 0;
    if (NoPostgres())
        primeira.AoPassar = [&](const QString &etapa) {
            if (etapa == u"lido" && !numosDaOutra)
                numosDaOutra = Gerar(QStringLiteral("E1"), outraEstacao);
        };
    else
        numosDaOutra = Gerar(QStringLiteral("E1"), outraEstacao);
    if (NoPostgres())
        EXPECT_ANY_THROW(Gerar(QStringLiteral("E1"), primeira)) << "refused by the moved AcRef or by the server's own conflict check";
    else
        EXPECT_EQ(Gerar(QStringLiteral("E1"), primeira), 0);
    EXPECT_GT(numosDaOutra, 0);
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 1);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM")), 1);
    EXPECT_EQ(AcRef(QStringLiteral("E1")), 1000);
}

// A predictive service taken by another order after this generation read it fails the
// generation: a service is taken by one order only.
TEST_F(GeracaoPreventiva, PreditivoTomadoPorOutraOSFalha)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    ItemDoPlano(QStringLiteral("R"), QStringLiteral("RV01"), 1000);
    Sql(QString::fromUtf8("insert into SvPend (Equipamento, Serviço, Tipo) values ('E1', 'PR01', '1')"));
    db::Connection &segunda = NoPostgres() ? OutraEstacao() : ModuloDados->Empresa;
    TOS os;
    os.AoPassar = [&](const QString &etapa) {
        if (etapa == u"preditivo")
            segunda.execute(QStringLiteral("update SvPend set NUMOS = 999"));
    };
    EXPECT_ANY_THROW(Gerar(QStringLiteral("E1"), os));
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);
    // the other workstation's take stands (on SQLite it was made in this transaction, which one
    // writer at a time forces, and went with it)
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(NUMOS, 0) from SvPend")).toInt(), NoPostgres() ? 999 : 0);
    EXPECT_EQ(AcRef(QStringLiteral("E1")), -1);
}

}
