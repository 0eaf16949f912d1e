// The EFD-Reinf R-2010 of a month with 5,000 service documents (500 providers of 10 documents,
// each document with two service types, one of them above 11 %): the participants read by the
// events' statement and every provider's text written; the floor reads the same item rows raw
// and writes as many lines.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Reinf/eventos/Servicos.h"
#include "Reinf/tx2/LayoutTx2.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>

namespace {

// The figure's own: branch 'BRE' under the CNPJ root 93939393, providers from 9,500,001,
// products 995101 and 995102, apuração 951001, documents of that branch in March 2041.
constexpr qint64 kPrimeiroCadastro = 9500000;
// Names one row of the Reinf_Apurações table. PrepararDocumentos deletes and reinserts that row,
// and preparar hands the same number to ParticipantesDosServicos, so the two must agree.
constexpr qint64 kApuracao = 951001;

// The preparation and both result checks take the count from here, so they agree on one size
// whichever of the two TamanhoDaBancada returns.
int Documentos() { return TamanhoDaBancada(5000, 20); }

// Both benchmark bodies call this before their timed loop. It works through ModuloDados, so the
// caller builds its TConexaoDoDocumento first.
void PrepararDocumentos(int documentos)
{
    db::Connection &e = ModuloDados->Empresa;
    db::Connection &g = ModuloDados->Geral;
    {
        // The block closes the counting dataset before the deletes below touch the same table.
        db::Dataset q;
        q.setConnection(&e);
        q.setSql(QStringLiteral("select count(*) from DOCPAG where FILIAL = 'BRE'"));
        q.open();
        // Rows left by an earlier call are reused when their number matches; nothing but the count
        // is compared. Any other count falls through to a full rebuild.
        if (q.field(0).asInteger() == documentos)
            return;
    }
    // Items go before their documents, because the subquery finds them through DOCPAG.FILIAL. With
    // the documents already gone it would select nothing and the items would stay behind.
    e.executeNative(QStringLiteral("delete from DOCPAGIT where NUMINT in (select NUMINT from DOCPAG where FILIAL = 'BRE')"));
    e.executeNative(QStringLiteral("delete from DOCPAG where FILIAL = 'BRE'"));
    e.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BRE'"));
    e.executeNative(QStringLiteral("delete from REF where NUMREF in (995101, 995102)"));
    e.executeNative(QString::fromUtf8("delete from \"Reinf_Apurações\" where Interno = %1").arg(kApuracao));
    // The range is open at the bottom because the first provider is kPrimeiroCadastro + 1. It
    // spans 1,000 numbers, while 5,000 documents use 500 of them.
    e.executeNative(QStringLiteral("delete from FORNEC where FORNECEDOR > %1 and FORNECEDOR <= %2").arg(kPrimeiroCadastro).arg(kPrimeiroCadastro + 1000));
    g.executeNative(QStringLiteral("delete from CADASTRO where NUMCAD > %1 and NUMCAD <= %2").arg(kPrimeiroCadastro).arg(kPrimeiroCadastro + 1000));
    // 5,000 documents give 500 providers and 20 give 2. The floor of one keeps the modulo by this
    // number, further down, from dividing by zero when there are fewer than ten documents.
    const int prestadores = std::max(1, documentos / 10);
    e.executeNative(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB) values ('BRE', 'Bancada Reinf', '93939393', '000191')"));
    e.executeNative(QStringLiteral("insert into REF (NUMREF, IDENT, COD_SER_REINF) values (995101, 'Limpeza', '100000001'), (995102, 'Vigilância', '100000002')"));
    e.executeNative(QString::fromUtf8("insert into \"Reinf_Apurações\" (Interno, perApur, FILIAL, tpAmb) values (%1, '2041-03-01 00:00:00', 'BRE', '2')").arg(kApuracao));
    // The recursive table counts from 1 up to the number of providers, so one statement inserts
    // them all.
    const QString p = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(prestadores);
    // The last eight characters of the padded number plus '000191' make a 14-digit key: i = 42
    // gives 00000042000191. It differs for each provider.
    g.executeNative(p + QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) select %1 + i, 'Prestadora ' || i, "
                                       "substr('00000000' || i, -8) || '000191' from n")
                            .arg(kPrimeiroCadastro));
    // Even providers get 'S' and odd ones 'N', so both values occur. The space in `i % 2` matters:
    // without it, arg would take the modulo for a placeholder.
    e.executeNative(p + QStringLiteral("insert into FORNEC (FORNECEDOR, OptanteCPRB) select %1 + i, case when i % 2 = 0 then 'S' else 'N' end from n")
                            .arg(kPrimeiroCadastro));
    db::Dataset q;
    q.setConnection(&e);
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCPAG"));
    q.open();
    // Highest number left once this branch's documents are gone, or 0 on an empty table. The new
    // documents start at base + 1.
    const qint64 base = q.field(0).asLargeInt();
    // This counter starts at 0 and ends at documentos - 1, which still makes `documentos` rows and
    // suits the modulos below.
    const QString d = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ").arg(documentos - 1);
    // Providers are dealt in turn: with 500 of them, i = 0 and i = 500 both fall to 9500001, ten
    // documents each. The day cycles from 01 to 28, so the dates stay inside March. The total of
    // 1500 is 1 x 1000 plus 2 x 250 from the two items.
    e.executeNative(d + QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FILIAL, FORNECEDOR, SERDOC, NUMDOC, DATAEMI, TOTITENS) "
                                          "select %1 + i, 'Nota de Serviço', 'BRE', %2 + 1 + i % %3, '1', 1 + i, "
                                          "'2041-03-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', 1500 from n")
                            .arg(base + 1)
                            .arg(kPrimeiroCadastro)
                            .arg(prestadores));
    // One item per document just inserted, with 150 on a base of 1000, or 15 %.
    e.executeNative(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, BaseSegSocial, ValorSegSocial) "
                                   "select NUMINT, 995101, 1, 1000, 1000, 150 from DOCPAG where FILIAL = 'BRE'"));
    // The second item has 27.5 on a base of 250, exactly 11 %, so the two service types differ in
    // rate.
    e.executeNative(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, BaseSegSocial, ValorSegSocial) "
                                   "select NUMINT, 995102, 2, 250, 250, 27.5 from DOCPAG where FILIAL = 'BRE'"));
}

void preparar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararDocumentos(Documentos());
    // Read once outside the timed loop, since the same contributor data goes into the event of
    // each provider.
    const auto dados = reinf::DadosDoContribuinte(ModuloDados->Empresa, {QStringLiteral("BRE"), QStringLiteral("5.1.0"), {}, {}, QDate(2041, 3, 1)});
    if (!dados) {
        estado.SkipWithError("the branch has no row");
        return;
    }
    for (auto _ : estado) {
        // The statement runs again in each iteration, so the time covers both the reading and the
        // writing of the events.
        const auto prestadores = reinf::ParticipantesDosServicos(ModuloDados->Empresa, reinf::LadoDosServicos::Tomados, kApuracao);
        qint64 bytes = 0, notas = 0;
        for (const auto &p : prestadores) {
            bytes += reinf::TextoTx2(reinf::MontarEventoDeServicos(reinf::LadoDosServicos::Tomados, *dados, p, QString())).size();
            notas += qint64(p.Notas.size());
        }
        benchmark::DoNotOptimize(bytes);
        // A document belongs to one provider, so the notes of all providers must add up to the
        // document count: 500 x 10 = 5,000. A statement that lost or repeated one would fail here.
        if (notas != Documentos())
            estado.SkipWithError("the events do not carry every document");
    }
}

void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararDocumentos(Documentos());
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select c.CGCCPF, d.NUMINT, d.SERDOC, d.NUMDOC, d.DATAEMI, d.TOTITENS, r.COD_SER_REINF, i.VALOR, i.QTDE, "
                                "i.BaseSegSocial, i.ValorSegSocial from DOCPAG d inner join DOCPAGIT i on i.NUMINT = d.NUMINT "
                                "inner join CADASTRO c on c.NUMCAD = d.FORNECEDOR left join REF r on r.NUMREF = i.NUMREF "
                                "where d.FILIAL = 'BRE' and d.DATAEMI >= :Inicio and d.DATAEMI < :Seguinte order by c.CGCCPF, d.NUMINT"));
        // The period is half open: from midnight on 1 March up to, but not including, midnight on
        // 1 April. A time of day on the 31st would still be inside.
        q.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(QDate(2041, 3, 1), QTime(0, 0)));
        q.paramByName(QStringLiteral("Seguinte")).setValue(QDateTime(QDate(2041, 4, 1), QTime(0, 0)));
        q.open();
        // each item row gives the lines of a service group and half an invoice group's
        QString texto;
        int n = 0;
        for (; !q.eof(); q.next()) {
            // A row has eleven columns, hence eleven lines, and the fixed text below adds four
            // more.
            for (int k = 0; k < q.fieldCount(); ++k)
                texto += QStringLiteral("   campo_%1=").arg(k) + q.field(k).asString() + QStringLiteral("\r\n");
            texto += QStringLiteral("   vlrRetSub_42=\r\n   vlrNRetPrinc_43=\r\n   vlrNRetAdic_48=\r\n  SALVARINFOTPSERV_34\r\n");
            ++n;
        }
        // The conversion from Unicode belongs to the timed work, and using its size keeps the
        // result from being discarded.
        benchmark::DoNotOptimize(TextoParaAnsi(texto).size());
        // Each document has two items, so 20 documents must give 40 rows. The inner joins would
        // drop a document whose provider is missing, and this check would show it.
        if (n != 2 * Documentos())
            estado.SkipWithError("the floor did not read every row");
    }
}

}

void RegistrarBenchmarksDoReinf()
{
    // Pairs the measured body with its floor under one name.
    RegistrarComPiso("Fiscal/ReinfR2010DeCincoMilDocumentos", preparar, ler);
}
