// The composition tree, the budget copy, deletion and approval on a real company database.
#include "works/composicao/ComposicaoObra.h"
#include "works/support/BancoDaObra.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace {

// Checks TComposicaoObra against a seeded database: copying a catalogue composition under a works
// row, finding an input's price, copying a budget, deleting a work, approving and reversing a
// budget, and the ListaDeInsumos totals. The fixture seeds one work and two catalogue services,
// where service 10 uses service 20 through input 5, so a copy of 10 makes one auxiliary level.
// Tests add works rows with Linha, fill them from the catalogue or with Item, and query the tables
// afterwards. Several queries have no filter on the work and count on number 1 being the only one.
class ComposicaoDaObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        // BancoDaObra::SetUp can come back with ModuloDados null, and this body would still go on.
        // Leaving here keeps the inserts and the constructor below from using a null pointer.
        if (!ModuloDados)
            return;
        // The last two arguments name a further column and its value; a text value brings its own
        // SQL quotes, as in "'H'", and a number has none, as in "8".
        Insumo(1, "Material", 7.5, "DATALTEXT", "'2024-02-01'");
        Insumo(2, "Mão de obra", 10, "EncargoSocialObra", "'H'");
        Insumo(3, "Mão de obra", 10);
        Insumo(4, "Equipamento", 50, "CustoOpImprodutivo", "8");
        // Input 5 stands for catalogue service 20. It has no price of its own: its value comes
        // from the row built for that service.
        Insumo(5, "Diversos", 0, "[Serviço]", "20");
        Executar("insert into EncargosSociaisObra ([Código], [Descrição]) values ('H', 'Horistas')");
        // The charges add up to 120 %, so input 2 with a base of 10 is worth 10 × 2.2 = 22. Input
        // 3 names no table and stays at 10.
        Executar("insert into ItensEncargosSociaisObra (Id_EncargosSociaisObra, [Código], Porcentual) values ('H', 'A', 100), ('H', 'B', 20)");
        Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (10, 'Alvenaria', 'm2'), (20, 'Argamassa', 'm3')");
        // Only the equipment has a productive factor. Service 20 costs 4 × 7.5 + 1 × 10 = 40,
        // which becomes the value of input 5 in service 10.
        Executar("insert into [ItensServiço] ([Serviço], Material, Qtde, FatorProdutivo) values "
                 "(10, 1, 2, null), (10, 2, 1, null), (10, 4, 1, 0.5), (10, 5, 0.5, null), (20, 1, 4, null), (20, 3, 1, null)");
        // The quotes in the name and the fraction in the duration are there for the approval log,
        // where both need quoting.
        Executar("insert into Obra ([Número], Nome, Tipo, DataInicio, [Duração]) values (1, 'Escola \"Nova\"', 'Orçamento', '2024-03-15', 2.5)");
        composicao = std::make_unique<TComposicaoObra>(ModuloDados->Empresa);
    }
    void TearDown() override
    {
        // The object was built on ModuloDados->Empresa, so it goes before the base fixture tears
        // down.
        composicao.reset();
        BancoDaObra::TearDown();
    }
    // Copies a catalogue service under a works row in a transaction of its own. When the copy
    // throws, commit is not reached and the guard goes out of scope, so the exception reaches the
    // test with the rows already undone.
    void CopiarDoCatalogo(int linha, int servico, int obra = 1)
    {
        db::TransactionGuard t(ModuloDados->Empresa);
        composicao->CopiarComposicaoDoCatalogo(linha, servico, obra);
        t.commit();
    }
    // Reads the value stored on the item, not a computed cost. It expects the input to appear once
    // on the row, as it does in the seeded services.
    double ValorDoItem(int linha, int material)
    {
        return Valor(QStringLiteral("select Valor from [ItensServiçoObra] where [Id_ServiçosObra] = %1 and Material = %2").arg(linha).arg(material))
            .toDouble();
    }
    std::unique_ptr<TComposicaoObra> composicao;
};

}

TEST_F(ComposicaoDaObra, CatalogoCopiadoComOServicoAuxiliarAbaixo)
{
    const int linha = Linha(1, "1", 10, 10);
    CopiarDoCatalogo(linha, 10);
    // Just the row's own items are counted; the two items of service 20 hang from the auxiliary
    // row.
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("[Id_ServiçosObra] = %1").arg(linha)), 4);
    EXPECT_DOUBLE_EQ(ValorDoItem(linha, 1), 7.5) << "sem entradas: o preço de tabela";
    // The item takes its date from the input's DATALTEXT, along with the table price.
    EXPECT_EQ(Valor(QStringLiteral("select Data from [ItensServiçoObra] where [Id_ServiçosObra] = %1 and Material = 1").arg(linha)).toDate(),
              QDate(2024, 2, 1));
    EXPECT_NEAR(ValorDoItem(linha, 2), 22.0, 1e-9) << "base 10,00 com 120 % de encargos";
    EXPECT_NEAR(Valor(QStringLiteral("select CustoImprodutivo from [ItensServiçoObra] where Material = 4")).toDouble(), 8, 1e-9);
    // The link runs upwards: the auxiliary row holds the Identificador of the item it details, and
    // that item belongs to the main row. The join follows it from the main row to the auxiliary
    // one.
    const QVariant auxiliar = Valor(QStringLiteral("select s.Identificador from [ServiçosObra] s join [ItensServiçoObra] i "
                                                   "on i.Identificador = s.[Id_ItensServiçoObra] where i.[Id_ServiçosObra] = %1").arg(linha));
    ASSERT_FALSE(auxiliar.isNull());
    EXPECT_NEAR(ValorDoItem(auxiliar.toInt(), 3), 10.0, 1e-9) << "mão de obra sem encargos: 10,00";
    // the auxiliary item is costed at the auxiliary row's unit cost: 4 × 7,50 + 10
    EXPECT_NEAR(ValorDoItem(linha, 5), Custo(auxiliar.toInt()), 1e-9);
    EXPECT_NEAR(ValorDoItem(linha, 5), 40.0, 1e-9);
    // The same link climbed the other way, from the auxiliary row to the row at the top.
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterServicoPrincipal(%1)").arg(auxiliar.toInt())).toInt(), linha);
    // 2 × 7,5 + 22 + (0,5 × 50 + 0,5 × 8) + 0,5 × 40
    EXPECT_NEAR(Custo(linha), 15 + 22 + 29 + 20, 1e-9);
    CopiarDoCatalogo(linha, 10);
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("[Id_ServiçosObra] = %1").arg(linha)), 4) << "uma linha com itens fica como está";
}

TEST_F(ComposicaoDaObra, OValorJaUsadoNaObraVence)
{
    // Input 1 is entered twice in work 1, and 13.0 is both the later and the higher value. It wins
    // over the table price of 7.5, while work 2, which has no rows, falls back to that price.
    Item(Linha(1, "1", 1), 1, 1, 12.5);
    Item(Linha(1, "2", 1), 1, 1, 13.0);
    EXPECT_DOUBLE_EQ(composicao->BuscarPrecoInsumoObra(1, 1).valor, 13.0);
    EXPECT_DOUBLE_EQ(composicao->BuscarPrecoInsumoObra(1, 2).valor, 7.5) << "em outra obra vale o preço de tabela";
    EXPECT_DOUBLE_EQ(composicao->BuscarPrecoInsumoObra(5, 1).valor, 0) << "serviço auxiliar não tem preço";
}

TEST_F(ComposicaoDaObra, TrintaEDoisNiveisNaoDeixamNada)
{
    // the auxiliary service contains the first composition again
    Executar("insert into REF (NUMREF, DESCRICAO, TipoInsumo, [Serviço]) values (6, 'Volta', 'Diversos', 10)");
    // Closes the loop: service 10 holds input 5, which stands for 20, and 20 now holds input 6,
    // which stands for 10 again. Going down never ends by itself, so only the limit on levels
    // stops the copy.
    Executar("insert into [ItensServiço] ([Serviço], Material, Qtde) values (20, 6, 1)");
    const int linha = Linha(1, "1", 10, 10);
    // Counted after Linha, so the works row itself is included and any auxiliary row left behind
    // would show as a difference.
    const int antes = Contar("ServiçosObra");
    try {
        CopiarDoCatalogo(linha, 10);
        FAIL() << "copiou uma composição que contém a si mesma";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("Serviço auxiliar não poder ter mais de 32 níveis. Verificar seqüencia (")))
            << e.what();
        // The message also lists the chain of services, joined by "->", so the user can find the
        // loop.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("->")));
    }
    EXPECT_EQ(Contar("ItensServiçoObra"), 0);
    EXPECT_EQ(Contar("ServiçosObra"), antes);
}

TEST_F(ComposicaoDaObra, CopiaDoOrcamentoTipadaSemFechamento)
{
    // Gives the source the state of an approved and closed work. The copy must turn back into a
    // budget with no closing date, yet keep the BDI, start date and duration.
    Executar("update Obra set Tipo = 'Obra', Fechamento = '2024-04-30', BDI = 1.2, Mascara = 'X.XX' where [Número] = 1");
    const int titulo = Linha(1, "1", 0), linha = Linha(1, "101", 10, 10);
    // Turns the first row made, titulo, into a heading with neither quantity nor service, so the
    // copy has to cope with nulls in both.
    Executar("update [ServiçosObra] set Qtde = null, [Serviço] = null where Identificador = (select min(Identificador) from [ServiçosObra])");
    CopiarDoCatalogo(linha, 10);
    // 9.25 differs from the table price of 7.5, so finding it in the copy proves that values come
    // from the source's items and are not looked up again.
    Executar("update [ItensServiçoObra] set Valor = 9.25 where Material = 1");
    // Schedule 1 has two rows and schedule 2 has one; the copy is expected to hold the two of
    // schedule 1.
    ModuloDados->Empresa.execute(QStringLiteral("insert into [CronogramaServiçoObra] ([Id_ServiçosObra], [Programação], [Mês], Porcentual, Inicio, Final) "
                                                "values (%1, 1, 0, 50, 15, 31), (%1, 1, 1, 50, 1, 14), (%1, 2, 0, 100, 1, 31)")
                                     .arg(linha));
    Executar("insert into CustoIndiretoObra (Obra, [Classificação], Valor) values (1, '3.01', 500)");
    Executar("insert into ItensCustoIndireto (Obra, DespesaCls, [Descrição], Qtde, Valor) values (1, '3.01', 'Vigia', 2, 250)");
    (void)titulo;

    const int nova = composicao->CopiarOrcamento(1);
    EXPECT_NE(nova, 1);
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from Obra where [Número] = %1").arg(nova)).toString(), QString::fromUtf8("Orçamento"));
    EXPECT_TRUE(Valor(QStringLiteral("select Fechamento from Obra where [Número] = %1").arg(nova)).isNull());
    EXPECT_NEAR(Valor(QStringLiteral("select BDI from Obra where [Número] = %1").arg(nova)).toDouble(), 1.2, 1e-9);
    EXPECT_EQ(Valor(QStringLiteral("select DataInicio from Obra where [Número] = %1").arg(nova)).toDate(), QDate(2024, 3, 15));
    EXPECT_NEAR(Valor(QString::fromUtf8("select [Duração] from Obra where [Número] = %1").arg(nova)).toDouble(), 2.5, 1e-9);
    // The two rows without a parent item are the heading and the service; the one with a parent is
    // the auxiliary row for service 20.
    EXPECT_EQ(Contar("ServiçosObra", QStringLiteral("Obra = %1 and [Id_ItensServiçoObra] is null").arg(nova)), 2);
    EXPECT_EQ(Contar("ServiçosObra", QStringLiteral("Obra = %1 and [Id_ItensServiçoObra] is not null").arg(nova)), 1);
    // The code is carried over while the Identificador is new, so '101' finds the row that matches
    // linha in the copy.
    const int copia = Valor(QStringLiteral("select Identificador from [ServiçosObra] where Obra = %1 and [Código] = '101'").arg(nova)).toInt();
    EXPECT_NEAR(ValorDoItem(copia, 1), 9.25, 1e-9) << "os valores da origem";
    EXPECT_NEAR(Custo(copia), Custo(linha), 1e-9);
    EXPECT_EQ(Contar("CronogramaServiçoObra", QStringLiteral("[Id_ServiçosObra] = %1").arg(copia)), 2) << "só o cronograma 1";
    EXPECT_EQ(Contar("CustoIndiretoObra", QStringLiteral("Obra = %1").arg(nova)), 1);
    EXPECT_EQ(Contar("ItensCustoIndireto", QStringLiteral("Obra = %1").arg(nova)), 1);
}

TEST_F(ComposicaoDaObra, CopiaQueFalhaNaoDeixaNada)
{
    // a chain of auxiliary rows deeper than any copy from the catalogue makes
    int atual = Linha(1, "1", 10, 10);
    // Each pass hangs input 5 under the current row, gives that item an auxiliary row and goes on
    // from there. The highest Identificador is taken to be the row just inserted. The 33 passes go
    // one beyond the 32 levels allowed.
    for (int nivel = 0; nivel < 33; ++nivel) {
        Item(atual, 5, 1, 1.0);
        const QVariant item = Valor("select max(Identificador) from [ItensServiçoObra]");
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into [ServiçosObra] (Obra, [Serviço], [Produção], [Id_ItensServiçoObra]) "
                                                       "values (1, 20, 1, %1)").arg(item.toInt()));
        atual = Valor("select max(Identificador) from [ServiçosObra]").toInt();
    }
    const int obras = Contar("Obra"), linhas = Contar("ServiçosObra"), itens = Contar("ItensServiçoObra");
    // No TransactionGuard surrounds this call, unlike the catalogue copy, so undoing a half-made
    // budget is up to CopiarOrcamento itself. The three counts taken before must still hold.
    EXPECT_THROW(composicao->CopiarOrcamento(1), std::exception);
    EXPECT_EQ(Contar("Obra"), obras);
    EXPECT_EQ(Contar("ServiçosObra"), linhas);
    EXPECT_EQ(Contar("ItensServiçoObra"), itens);
    try {
        // A work that does not exist is refused with its own message, and no empty work is created
        // for it.
        composicao->CopiarOrcamento(99);
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Obra não encontrada");
    }
    EXPECT_EQ(Contar("Obra"), obras);
}

TEST_F(ComposicaoDaObra, ExclusaoRecusadaComBoletins)
{
    const int linha = Linha(1, "1", 10, 10);
    CopiarDoCatalogo(linha, 10);
    ModuloDados->Empresa.execute(QStringLiteral("insert into [CronogramaServiçoObra] ([Id_ServiçosObra], [Programação], [Mês], Porcentual) values (%1, 1, 0, 100)").arg(linha));
    Executar("insert into CustoIndiretoObra (Obra, [Classificação], Valor) values (1, '3.01', 500)");
    Executar("insert into ItensCustoIndireto (Obra, DespesaCls, Qtde, Valor) values (1, '3.01', 2, 250)");
    // A single Boletim for the work is enough to refuse its deletion.
    Executar("insert into Boletim ([Número], Obra, Inicio, Final) values (1, 1, '2024-03-01', '2024-03-31')");
    EXPECT_THROW(composicao->ExcluirObra(1), std::exception);
    EXPECT_EQ(Contar("Obra"), 1);
    // Four items on the main row and two on the auxiliary row: the refusal removed nothing.
    EXPECT_EQ(Contar("ItensServiçoObra"), 6) << "os da linha e os da linha auxiliar";
    Executar("delete from Boletim");
    composicao->ExcluirObra(1);
    // The work is the only one in the database, so each table must end up empty. This covers the
    // rows tied to the work directly and those reached through its services and items.
    for (const char *tabela : {"Obra", "ServiçosObra", "ItensServiçoObra", "CronogramaServiçoObra", "CustoIndiretoObra", "ItensCustoIndireto"})
        EXPECT_EQ(Contar(tabela), 0) << tabela;
}

TEST_F(ComposicaoDaObra, AprovacaoEEstornoConferidosNaTransacao)
{
    try {
        // The seeded work has neither cost centre nor client. The cost centre is the one reported
        // first.
        composicao->AprovarOrcamento(1, QStringLiteral("ana"));
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Centro de Custo deve ser informado");
    }
    Executar("update Obra set [Centro de custo] = '1.01' where [Número] = 1");
    // With the cost centre filled in, the missing client still stops the approval, and a refused
    // attempt must not leave a line in RegMov.
    EXPECT_THROW(composicao->AprovarOrcamento(1, QStringLiteral("ana")), std::exception);
    EXPECT_EQ(Contar("RegMov"), 0) << "nada registrado sem aprovar";
    Executar("update Obra set Cliente = 7 where [Número] = 1");
    composicao->AprovarOrcamento(1, QStringLiteral("ana"));
    EXPECT_EQ(Valor("select Tipo from Obra").toString(), QStringLiteral("Obra"));
    EXPECT_EQ(Valor("select Tipo from RegMov").toString(), QString::fromUtf8("Aprovação de orçamento"));
    // The log joins name=value parts with commas. A part that holds quotes or a comma is wrapped
    // in quotes and its inner quotes are doubled. The name needs this for its quotes, and the
    // duration because 2.5 is written with a decimal comma; the date needs neither.
    EXPECT_EQ(Valor("select Complemento from RegMov").toString(),
              QString::fromUtf8("Obra=1,\"Nome=Escola \"\"Nova\"\"\",Inicio=15/03/2024,\"Duração=2,5\""));
    EXPECT_THROW(composicao->AprovarOrcamento(1, QStringLiteral("ana")), std::exception) << "aprovado duas vezes";
    // Once approved, a Boletim blocks the way back, and the work stays of type 'Obra' until it is
    // deleted.
    Executar("insert into Boletim ([Número], Obra, Inicio, Final) values (1, 1, '2024-03-01', '2024-03-31')");
    EXPECT_THROW(composicao->EstornarAprovacao(1, QStringLiteral("ana")), std::exception);
    EXPECT_EQ(Valor("select Tipo from Obra").toString(), QStringLiteral("Obra"));
    Executar("delete from Boletim");
    composicao->EstornarAprovacao(1, QStringLiteral("ana"));
    EXPECT_EQ(Valor("select Tipo from Obra").toString(), QString::fromUtf8("Orçamento"));
    // The reversal adds a line under its own type, so the approval's line is not reused.
    EXPECT_EQ(Contar("RegMov", QString::fromUtf8("Tipo = 'Estorno aprovação de orçamento'")), 1);
}

TEST_F(ComposicaoDaObra, ListaDeInsumosMultiplicaOsNiveis)
{
    const int linha = Linha(1, "1", 10, 10);
    CopiarDoCatalogo(linha, 10);
    // A row of 40 units with a production of 8, to show labour divided by production.
    const int turma = Linha(1, "2", 40, {}, 8);
    Item(turma, 3, 2, 10.0);
    struct Esperado {
        int linha, material;
        double qtde;
    };
    // Input 1 reaches row linha twice: 10 × 2 directly and 10 × 0.5 × 4 through the auxiliary
    // service, 40 in all. Input 3 gives 10 × 0.5 × 1 = 5 there, and 40 × 2 ÷ 8 = 10 on turma. What
    // the auxiliary row uses is reported on the main row, and the same input on two main rows
    // stays as two entries.
    const Esperado esperados[] = {
        {linha, 1, 10 * 2 + 10 * 0.5 * 4}, {linha, 2, 10}, {linha, 3, 10 * 0.5 * 1}, {linha, 4, 10}, {turma, 3, 10},
    };
    for (const Esperado &e : esperados)
        EXPECT_NEAR(Valor(QString::fromUtf8("select Qtde from ListaDeInsumos where Obra = 1 and [Serviço] = %1 and Material = %2").arg(e.linha).arg(e.material))
                        .toDouble(),
                    e.qtde, 1e-9)
            << e.linha << " " << e.material;
    EXPECT_EQ(Contar("ListaDeInsumos"), 5) << "o serviço auxiliar não é insumo da lista";
}
