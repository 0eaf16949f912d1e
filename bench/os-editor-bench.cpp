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

int ItensDaOrdem() { return TamanhoDaBancada(200, 5); }

int PrepararOrdem()
{
    static int numos = 0;
    if (numos)
        return numos;
    db::Connection c(QStringLiteral("bench_edicao_os"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('EPA', 'Pátio', 'E1', 'N'), ('EOF', 'Oficina', 'E1', 'S')"));
    c.execute(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('EDIT', 'Modelo do editor', 'S', 'Hora')"));
    c.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                                "(30000, 'Máquina do editor', 'EDIT', 'H', 'EPA', 'Ativo')"));
    c.execute(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (30000, 'ED-1', 'EDIT')"));
    c.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (30000, '2026-03-01', 5120, 5120, 'Leitura')"));
    c.execute(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local) values ('2026EOF00001P', 'A', 'P', 'ED-1', '2026-03-01', 'EOF')"));
    db::Dataset ultimo;
    ultimo.setConnection(&c);
    ultimo.setSql(QStringLiteral("select max(NUMOS) from OSINTERNASM"));
    ultimo.open();
    numos = ultimo.field(0).asInteger();
    for (int i = 1; i <= ItensDaOrdem(); ++i) {
        c.execute(QStringLiteral("insert into TABSER (CODIGO, DESCRICAO) values ('ES%1', 'Serviço %1')").arg(i));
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
    bench_documento::TConexaoDoDocumento conexao;
    const int numos = PrepararOrdem();
    CriarModuloVeiculo();
    for (auto _ : estado) {
        TEdicaoOS janela(nullptr, true, 1, 1);
        janela.edtBuscarOS->setText(QString::number(numos));
        janela.BuscarOS();
        janela.pgcOS->setCurrentIndex(1);
        db::Dataset &itens = janela.itensDaOS->qryItOSInternaSM;
        double prazo = 0;
        for (itens.first(); !itens.eof(); itens.next())
            prazo += itens.fieldByName(QStringLiteral("DELTA")).asFloat();
        if (itens.recordCount() != ItensDaOrdem() || prazo > -1)
            estado.SkipWithError("the order's items were not shown");
    }
}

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
        for (itens.first(); !itens.eof(); itens.next())
            prazo += itens.fieldByName(QStringLiteral("ACUMINT")).asFloat() - 5120;
        if (itens.recordCount() != ItensDaOrdem() || prazo > -1)
            estado.SkipWithError("the order's items were not read");
    }
}

}

void RegistrarBenchmarksDoEditorDeOS()
{
    RegistrarComPiso("Frota/EditorDeUmaOSDeDuzentosItens", peloEditor, pelaLeituraDireta);
}
