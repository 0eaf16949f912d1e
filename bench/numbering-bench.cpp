// Numbering 1,000 printed documents: the numbers handed out on the print's rows and written
// with the company's next number in one checked transaction, beside the same updates alone.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Sf/impressao/NumeracaoDeNotas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <string>

namespace numeracaobench {

using namespace bench_documento;

// Used to make the rows and again to check how many were numbered, so the two always agree.
int quantos() { return TamanhoDaBancada(1000, 10); }

// The documents to number, made again for each run whatever the figures before it left: exactly
// their number of them, without numbers.
void preparar(db::Connection &c)
{
    // Counts the rows first, so that the costly delete and insert happen only when the number is
    // wrong. With 1,000 rows already there, only the two updates at the end run.
    db::Dataset contagem;
    contagem.setConnection(&c);
    contagem.setLockType(db::LockType::ReadOnly);
    contagem.setSql(QStringLiteral("select count(*) from DOCREC where Tipo = 'Numeracao'"));
    contagem.open();
    if (contagem.field(0).asInteger() != quantos()) {
        c.beginTransaction();
        c.execute(QStringLiteral("delete from DOCREC where Tipo = 'Numeracao'"));
        for (int i = 0; i < quantos(); ++i)
            c.execute(QStringLiteral("insert into DOCREC (Tipo, CODDOC, SERDOC, VALOR) values ('Numeracao', 'NB', '1', 1)"));
        c.commit();
    }
    // Needed before every pass: impressao selects only documents whose number is null or 0, so
    // rows numbered by the pass before would not be found. The counter goes back to 1 with them.
    c.execute(QStringLiteral("update DOCREC set NUMDOC = null where Tipo = 'Numeracao'"));
    c.execute(QStringLiteral("update PARFN set NumeroNotaFiscal = 1"));
}

// The order by NUMINT gives both benchmarks the same rows in the same sequence. The dataset holds
// a pointer to the connection, so the caller must let it go before the connection ends.
std::unique_ptr<db::Dataset> impressao(db::Connection &c)
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("Documentos"));
    d->setConnection(&c);
    d->setLockType(db::LockType::BatchOptimistic);
    d->setSql(QStringLiteral("select NUMINT, CODDOC, SERDOC, NUMDOC from DOCREC where Tipo = 'Numeracao' "
                             "AND ( DOCREC.NUMDOC IS NULL OR DOCREC.NUMDOC = 0 ) order by NUMINT"));
    d->open();
    return d;
}

void numerar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    // Assigning the column to itself changes nothing but returns the number of rows touched. Zero
    // means PARFN is empty, and a default row is added, because later updates of the counter would
    // otherwise reach no row.
    if (c.execute(QStringLiteral("update PARFN set NumeroNotaFiscal = NumeroNotaFiscal"), db::Params()) == 0)
        c.execute(QStringLiteral("insert into PARFN default values"));
    for (auto _ : estado) {
        // Resetting the rows and opening the dataset are left out of the time here and in the
        // floor alike.
        estado.PauseTiming();
        preparar(c);
        auto d = impressao(c);
        estado.ResumeTiming();
        sf::TRegistroDaNumeracao r;
        r.SequenciaDaEmpresa = true;
        sf::TContadoresDeNumeracao contadores;
        // The company's number is read once before the loop, and the value read is also kept in r,
        // which goes to RegistrarNumeracao with the rows.
        contadores.ProximoNumeroNota = sf::ProximoNumeroDaEmpresa(c, &r.NumeroLidoDaEmpresa);
        for (d->first(); !d->eof(); d->next())
            sf::NumerarDocumento(*d, false, contadores);
        // Taken only after the loop, when the counter has passed the last document; copied
        // earlier, it would hold a number still to be handed out.
        r.ProximoNumero = contadores.ProximoNumeroNota;
        const int numerados = sf::RegistrarNumeracao(c, *d, r, contadores);
        // A short count means that the run did less work than the floor, so it is reported as an
        // error and not as a time.
        if (numerados != quantos()) {
            // the library keeps the text's address until the report
            static std::string mensagem;
            mensagem = QString::fromUtf8("documentos não numerados: %1 de %2").arg(numerados).arg(quantos()).toStdString();
            estado.SkipWithError(mensagem.c_str());
            break;
        }
    }
}

// The floor: the same rows read, and their numbers and the counter written in one transaction.
void atualizar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    if (c.execute(QStringLiteral("update PARFN set NumeroNotaFiscal = NumeroNotaFiscal"), db::Params()) == 0)
        c.execute(QStringLiteral("insert into PARFN default values"));
    for (auto _ : estado) {
        estado.PauseTiming();
        preparar(c);
        auto d = impressao(c);
        estado.ResumeTiming();
        c.beginTransaction();
        // Starts at 1, the value preparar gives the counter. The increment comes after each use,
        // so 1,000 rows get 1 to 1000 and 1001 is left for PARFN.
        int numero = 1;
        for (d->first(); !d->eof(); d->next()) {
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMDOC"))).setValue(numero++);
            p.add(db::Param(QStringLiteral("NUMINT"))).setValue(d->fieldByName(QStringLiteral("NUMINT")).asInteger());
            c.execute(QStringLiteral("UPDATE DOCREC SET NUMDOC = :NUMDOC WHERE NUMINT = :NUMINT"), p);
        }
        db::Params p;
        p.add(db::Param(QStringLiteral("PROXIMO"))).setValue(numero);
        c.execute(QStringLiteral("UPDATE PARFN SET NumeroNotaFiscal = :PROXIMO"), p);
        c.commit();
    }
}

} // namespace numeracaobench

void RegistrarBenchmarksDaNumeracao()
{
    RegistrarComPiso("Numeracao/MilDocumentos", numeracaobench::numerar, numeracaobench::atualizar);
}
