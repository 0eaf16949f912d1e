// An order of 200 items opened in the order editor, its items page included (each row with its
// due point, what remains to it, its checks and its range computed); the floor reads the same
// rows with a plain statement.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/execucao/ItensDaOS.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Sets how many items PrepararOrdem writes, and is the count that both the editor and the floor
// must find again.
int ItensDaOrdem() { return TamanhoDaBancada(200, 5); }

// Makes the order once per process and returns its NUMOS. The three benchmarks all call it, so
// whichever runs first pays for the rows, before its timed loop. Later calls return the number
// kept in the static, where 0 stands for not made yet.
int PrepararOrdem()
{
    static int numos = 0;
    if (numos)
        return numos;
    // A connection of its own under its own name, opened on the same server that
    // TConexaoDoDocumento uses and gone when the function returns.
    db::Connection c(QStringLiteral("bench_edicao_os"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    // All the rows are written in one transaction and reach the other connections together, at the
    // commit near the end.
    db::TransactionGuard t(c);
    // Two places of the same branch: the machine belongs to 'EPA', and the order is placed in
    // 'EOF', the one marked as a workshop.
    c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('EPA', 'Pátio', 'E1', 'N'), ('EOF', 'Oficina', 'E1', 'S')"));
    c.execute(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('EDIT', 'Modelo do editor', 'S', 'Hora')"));
    // The opening reaches the machine by a chain of joins: the order's EQUIPAMENTO 'ED-1' matches
    // EQUIPSM.PREFIXO, whose vehicle number 30000 leads to this row, whose MODELO leads to 'EDIT'.
    // The inner joins drop the order from the list if its equipment or vehicle is absent.
    c.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                                "(30000, 'Máquina do editor', 'EDIT', 'H', 'EPA', 'Ativo')"));
    c.execute(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (30000, 'ED-1', 'EDIT')"));
    // The machine stands at 5120. The items below are due at 5000, so each is 120 past its point,
    // and the checks in the benchmarks rest on that.
    c.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (30000, '2026-03-01', 5120, 5120, 'Leitura')"));
    c.execute(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local) values ('2026EOF00001P', 'A', 'P', 'ED-1', '2026-03-01', 'EOF')"));
    // Reads back the number the database gave the order. The query runs on the same connection and
    // inside the transaction, so it sees the row not yet committed. It takes the highest NUMOS,
    // which holds because the order was the last one inserted.
    db::Dataset ultimo;
    ultimo.setConnection(&c);
    ultimo.setSql(QStringLiteral("select max(NUMOS) from OSINTERNASM"));
    ultimo.open();
    numos = ultimo.field(0).asInteger();
    // Each item gets a service of its own, so the editor has as many different services to look up
    // as there are items.
    for (int i = 1; i <= ItensDaOrdem(); ++i) {
        c.execute(QStringLiteral("insert into TABSER (CODIGO, DESCRICAO) values ('ES%1', 'Serviço %1')").arg(i));
        // A marker used twice is filled by one arg: with NUMOS 7 and item 4 the values start (7,
        // 4, 'ES4'. Every fourth item has the compartment 'MOT' and the others null, so 50 of 200
        // items have one. The quotes are part of the inserted text, because null must stand
        // without them.
        c.execute(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, HORAS, ACUMINT, STATUS, COMPARTIMENTO) values "
                                 "(%1, %2, 'ES%2', 'P', 'B', 250, 5000, 'P', %3)")
                      .arg(numos)
                      .arg(i)
                      .arg(i % 4 == 0 ? QStringLiteral("'MOT'") : QStringLiteral("null")));
    }
    t.commit();
    return numos;
}

void peloEditor(benchmark::State &estado)
{
    // The connection comes first, as the vehicle module and the window are created after it and
    // are meant to work on it.
    bench_documento::TConexaoDoDocumento conexao;
    const int numos = PrepararOrdem();
    CriarModuloVeiculo();
    for (auto _ : estado) {
        // A new window for each pass, so its construction and destruction are part of the figure,
        // as they are for a user who opens an order.
        TEdicaoOS janela(nullptr, true, 1, 1);
        // The sequence is that of a user: the number is typed, the search run, and then the second
        // page chosen, where indexes count from 0. The search needs the text in place before it is
        // called.
        janela.edtBuscarOS->setText(QString::number(numos));
        janela.BuscarOS();
        janela.pgcOS->setCurrentIndex(1);
        db::Dataset &itens = janela.itensDaOS->qryItOSInternaSM;
        double prazo = 0;
        // Visits every row and reads DELTA, so the figure includes having that value for each item
        // and not just opening the list.
        for (itens.first(); !itens.eof(); itens.next())
            prazo += itens.fieldByName(QStringLiteral("DELTA")).asFloat();
        // Guards against timing an empty or half-filled page. At 120 past due per item, 200 items
        // add up to about -24,000, so a sum near zero shows that the values were not there, even
        // when the row count is right.
        if (itens.recordCount() != ItensDaOrdem() || prazo > -1)
            estado.SkipWithError("the order's items were not shown");
    }
}

// Reads the items by one statement into a dataset made anew on each pass, with no window and no
// joins. What the editor takes beyond this is its own work.
void pelaLeituraDireta(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int numos = PrepararOrdem();
    for (auto _ : estado) {
        db::Dataset itens;
        itens.setLockType(db::LockType::ReadOnly);
        itens.setConnection(&ModuloDados->Empresa);
        itens.setSql(QStringLiteral("select * from ITOSINTERNASM where NUMOS = :NUMOS order by ITEM"));
        itens.paramByName(QStringLiteral("NUMOS")).setValue(numos);
        itens.open();
        double prazo = 0;
        // Works out in place what the editor shows as DELTA: 5000 - 5120 = -120 for each item. The
        // 5120 repeats the meter reading inserted in PrepararOrdem and has to change with it.
        for (itens.first(); !itens.eof(); itens.next())
            prazo += itens.fieldByName(QStringLiteral("ACUMINT")).asFloat() - 5120;
        // The same test as in the editor's benchmark, so that both figures stand for the same rows
        // with the same sum.
        if (itens.recordCount() != ItensDaOrdem() || prazo > -1)
            estado.SkipWithError("the order's items were not read");
    }
}

// The probe: only the statements the opening runs (the constructor's empty list and new order,
// the search, the header, its equipment twice and the operator's right, the items' lists, checks
// and rows with their services, ranges and joined items, the meter's answers and the previous
// measurement), as plain reads in one version: no widget, no calculated field.
void pelasLeiturasDaAbertura(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int numos = PrepararOrdem();
    // The list follows the order of the opening and repeats a statement where the opening runs it
    // again, so the duplicates must stay, or the probe would cost less than what it stands for.
    // The first statement asks for a null NUMOS and returns no rows, as for an empty list. A
    // statement added to or dropped from the opening has to be matched here. Building the texts is
    // outside the timed loop.
    const QStringList comandos{
        QString::fromUtf8("select * from (select OS.NUMOS, OS.CODOS, OS.DATASOLIC, OS.CODOSCAMPO, OS.EQUIPAMENTO, OS.Local, "
                          "dbo.VerificaSeOSEstaAberta(OS.NUMOS) as Status, V.Descrição, V.MODELO as Modelo, case when OS.TIPOOS = 'A' "
                          "then 'Automática' else 'Manual' end as Modo, case when OS.TIPOSV = 'C' then 'Corretiva' else 'Preventiva' end "
                          "as Tipo, OS.SUBTIPO as Subtipo from OSINTERNASM OS inner join EQUIPSM E on E.PREFIXO = OS.EQUIPAMENTO inner "
                          "join Veículo V on V.Veículo = E.Veículo) t where NUMOS is null order by DATASOLIC desc, NUMOS desc"),
        QString::fromUtf8("select * from OSINTERNASM where NUMOS=:NUMOS"),
        QString::fromUtf8("select * from (select OS.NUMOS, OS.CODOS, OS.DATASOLIC, OS.CODOSCAMPO, OS.EQUIPAMENTO, OS.Local, "
                          "dbo.VerificaSeOSEstaAberta(OS.NUMOS) as Status, V.Descrição, V.MODELO as Modelo, case when OS.TIPOOS = 'A' "
                          "then 'Automática' else 'Manual' end as Modo, case when OS.TIPOSV = 'C' then 'Corretiva' else 'Preventiva' end "
                          "as Tipo, OS.SUBTIPO as Subtipo from OSINTERNASM OS inner join EQUIPSM E on E.PREFIXO = OS.EQUIPAMENTO inner "
                          "join Veículo V on V.Veículo = E.Veículo) t where NUMOS = :BuscaNumero order by DATASOLIC desc, NUMOS desc"),
        QString::fromUtf8("select * from OSINTERNASM where NUMOS=:NUMOS"),
        QString::fromUtf8("select EQUIPSM.PREFIXO as Prefixo, MODELOSM.CODIGO as Modelo, EQUIPSM.AcRef as [Acumulado da última geração], "
                          "MODELOSM.INDICEANT, MODELOSM.INDICEATR, cast(Veículo.AnoModelo as varchar(4)) as Ano, EQUIPSM.Ambiente, "
                          "EQUIPSM.Complemento, nullif(dbo.FBuscarPlanoIntervencao(Veículo.Veículo), 0) as Plano, Veículo.Veículo, "
                          "MODELOSM.Seqüência from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo left join MODELOSM on "
                          "MODELOSM.CODIGO = Veículo.MODELO where EQUIPSM.PREFIXO = :Prefixo"),
        QString::fromUtf8("select coalesce(Local.FILIAL, Veículo.Filial) as Filial, Veículo.* from Veículo left join Local on "
                          "Local.LOCAL = Veículo.Local where Veículo.Veículo = :Veículo"),
        QString::fromUtf8("select GerenciarOSdeTerceiros from Operador where Nome = :Nome"),
        QString::fromUtf8("select EQUIPSM.PREFIXO as Prefixo, MODELOSM.CODIGO as Modelo, EQUIPSM.AcRef as [Acumulado da última geração], "
                          "MODELOSM.INDICEANT, MODELOSM.INDICEATR, cast(Veículo.AnoModelo as varchar(4)) as Ano, EQUIPSM.Ambiente, "
                          "EQUIPSM.Complemento, nullif(dbo.FBuscarPlanoIntervencao(Veículo.Veículo), 0) as Plano, Veículo.Veículo, "
                          "MODELOSM.Seqüência from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo left join MODELOSM on "
                          "MODELOSM.CODIGO = Veículo.MODELO where EQUIPSM.PREFIXO = :Prefixo"),
        QString::fromUtf8("select coalesce(Local.FILIAL, Veículo.Filial) as Filial, Veículo.* from Veículo left join Local on "
                          "Local.LOCAL = Veículo.Local where Veículo.Veículo = :Veículo"),
        QString::fromUtf8("select Descrição, Tipo, Compartimento, Ordem from IntMan order by Ordem"),
        QString::fromUtf8("select c.DESCRICAO, c.CODIGO from COMPARTMOD cm inner join COMPARTSM c on c.CODIGO = cm.Compartimento inner "
                          "join EQUIPSM e on e.MODELO = cm.Modelo where e.PREFIXO = :EQUIPAMENTO and Coalesce(cm.Inativo,'N')='N' order "
                          "by c.DESCRICAO"),
        QString::fromUtf8("select s.CODIGO, c.DESCRICAO, s.COMPARTIMENTO, s.ID_SUBCONJ from SUBCONJSM s inner join COMPARTSM c on "
                          "c.CODIGO = s.COMPARTIMENTO where s.EQUIPAMENTO = :EQUIPAMENTO order by c.DESCRICAO"),
        QString::fromUtf8("select ITOSINTERNACP.ID_ITOSINTERNA, REF.IDENT from ITOSINTERNACP inner join COMPARTMODCP on COMPARTMODCP.ID "
                          "= ITOSINTERNACP.ID_Componente inner join REF on REF.NUMREF = COMPARTMODCP.NUMREF where "
                          "ITOSINTERNACP.ID_ITOSINTERNA in (select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :NUMOS) order by "
                          "ITOSINTERNACP.ID_ITOSINTERNA, REF.IDENT"),
        QString::fromUtf8("select i.ID_ITOSINTERNA, i.NUMOS, i.ITEM, i.COMPARTIMENTO, i.SUBCONJUNTO, i.CODSERVICO, i.HORAS, i.Imprimir, "
                          "i.DATAPREV, i.ACUMDISP, i.ACUMINT, i.STATUS, i.DATAREAL, i.MARCREAL, i.MEDICAO, i.RESULTADO, i.SERVICO, "
                          "i.TIPO, i.TIPOITEMOS, i.AgregadoAoItem, s.CODIGO as ServicoAtivo, s.DESCRICAO as DescricaoDoServicoAtivo, "
                          "s.TIPO as TipoDoServicoAtivo, s.eTrocaDeOleo as TrocaDeOleoDoServicoAtivo, (select top 1 f.LIMITE_SUP from "
                          "FaixaMedSv f where f.Modelo = :Modelo and f.Serviço = i.CODSERVICO and f.Compartimento = i.COMPARTIMENTO) as "
                          "LimiteDaFaixa, (select a.ITEM from ITOSINTERNASM a where a.ID_ITOSINTERNA = i.AgregadoAoItem) as "
                          "ItemDoAgregado from ITOSINTERNASM i left join TABSER s on s.CODIGO = i.CODSERVICO and COALESCE(s.INATIVO,'N') "
                          "= 'N' where i.NUMOS = :NUMOS order by i.ITEM"),
        QString::fromUtf8("select dbo.ObterMedidorVeiculo( :Veículo, :Acumulado ) as Marcação"),
        QString::fromUtf8("select dbo.ObterAcumuladoVeiculoNaData( :Veículo, :Data ) as Acumulado"),
        QString::fromUtf8("select dbo.BuscaUltimaMedicao(:Veiculo, :Compartimento, coalesce(:DataPrev, o.DATASOLIC)) as Ultima from "
                          "OSINTERNASM o where o.NUMOS = :NUMOS"),
    };
    for (auto _ : estado) {
        // Counts the rows whose first column is not null. The number itself is not checked; it
        // gives the reading a result that the compiler must keep.
        double soma = 0;
        // Held for the whole pass, so all the statements read one version of the data. It is
        // declared outside the inner loop, so each dataset is gone before it ends.
        db::ReadTransaction umaVersao(ModuloDados->Empresa);
        for (const QString &sql : comandos) {
            // A new dataset for each statement, so nothing stays open from one to the next.
            db::Dataset d;
            d.setLockType(db::LockType::ReadOnly);
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(sql);
            // the values the opening binds; a date is the latest state
            for (int p = 0; p < d.params().count(); ++p) {
                // Taken by reference, so the value is set on the dataset's own parameter and not
                // on a copy.
                db::Param &par = d.params()[p];
                // Parameters are matched by name, so one chain serves all the statements. The test
                // for "Ve" covers both spellings in use, with and without the accent. A name
                // without a branch here gets null, so a new statement may need a branch of its
                // own. With DataPrev null, the last statement's coalesce falls back to the order's
                // DATASOLIC, 2026-03-01.
                const QString n = par.name();
                if (n == u"NUMOS")
                    par.setValue(numos);
                else if (n == u"Prefixo" || n == u"EQUIPAMENTO")
                    par.setValue(QStringLiteral("ED-1"));
                else if (n.startsWith(u"Ve"))
                    par.setValue(30000);
                else if (n == u"Nome")
                    par.setValue(ModuloDados->ObterNomeOperador());
                else if (n == u"Modelo")
                    par.setValue(QStringLiteral("EDIT"));
                else if (n == u"Acumulado")
                    par.setValue(5000.0);
                else if (n == u"Compartimento")
                    par.setValue(QStringLiteral("MOT"));
                else
                    par.setValue(QVariant());
            }
            // Opened only when every parameter has its value, since the statement runs with what
            // is bound at that moment.
            d.open();
            // Goes through all the rows, so the time covers fetching them and not only the start
            // of each statement.
            for (d.first(); !d.eof(); d.next())
                soma += d.field(0).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(soma);
    }
}

}

// The probe is registered under the same name as the figure and its floor, so a rename has to
// change both lines together.
void RegistrarBenchmarksDoEditorDeOS()
{
    RegistrarComPiso("Frota/EditorDeUmaOSDeDuzentosItens", peloEditor, pelaLeituraDireta);
    RegistrarSondaDoPiso("Frota/EditorDeUmaOSDeDuzentosItens", pelasLeiturasDaAbertura);
}
