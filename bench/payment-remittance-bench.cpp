// Sending 2,000 electronic payments of two accounts to Bradesco: the rows read, the records
// built, the marks checked in one transaction and the files written and renamed, beside the
// same bytes written and the same rows marked raw in one transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "banking/PagamentoEscrituralBradesco.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace remessabench {

using namespace bench_documento;

const QDate kEnvio(2099, 3, 7);

int quantos() { return TamanhoDaBancada(2000, 20); }

QTemporaryDir &pasta()
{
    static QTemporaryDir p;
    return p;
}

void executar(db::Connection &c, const QString &sql)
{
    db::Params nada;
    c.execute(sql, nada);
}

QVariant valor(db::Connection &c, const QString &sql)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// Two accounts, half the payments each, made again whenever another figure has removed any of
// them; each run makes them wait again. Dated far ahead, so no closing date of another figure
// refuses them.
void preparar()
{
    db::Connection &c = ModuloDados->Empresa;
    if (valor(ModuloDados->Geral, QStringLiteral("select count(*) from DOCUMENT where CODDOC = 'PEB'")).toInt() == 0)
        executar(ModuloDados->Geral, QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('PEB', 'Pagamento escritural', 'Pagamento escritural')"));
    if (valor(ModuloDados->Geral, QStringLiteral("select count(*) from CADASTRO where NUMCAD = 7001")).toInt() == 0)
        executar(ModuloDados->Geral, QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (7001, 'Fornecedor', '52998224725')"));
    if (valor(c, QStringLiteral("select count(*) from FORNEC where FORNECEDOR = 7001")).toInt() == 0)
        executar(c, QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO) values (7001, '341', '1234', '5678')"));
    for (int conta : {801, 802}) {
        QDir().mkpath(pasta().filePath(QString::number(conta)));
        if (valor(c, QStringLiteral("select count(*) from CONTA where CODCONTA = %1").arg(conta)).toInt() == 0)
            executar(c, QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, IdPgtoEscritural, CNPJPgtoEscritural, NUMSEQBR, DataInicial, "
                                       "PastaIntercambio) values (%1, 'Bradesco', 'ID', '11222333000181', 0, '2026-01-01', '%2')")
                            .arg(conta)
                            .arg(pasta().filePath(QString::number(conta))));
    }
    const QString faixa = QStringLiteral("between 100001 and %1").arg(100000 + quantos());
    if (valor(c, QStringLiteral("select count(*) from DOCPAG where NUMLANBCO = NUMINT and NUMINT ") + faixa).toInt() != quantos()
        || valor(c, QStringLiteral("select count(*) from DIARIO where CODDOC = 'PEB' and NUMLAN ") + faixa).toInt() != quantos()) {
        c.beginTransaction();
        executar(c, QStringLiteral("delete from DOCPAG where NUMINT ") + faixa);
        executar(c, QStringLiteral("delete from DIARIO where NUMLAN ") + faixa);
        for (int i = 1; i <= quantos(); ++i) {
            executar(c, QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (%1, '2099-03-06', %2, 'PEB', 'D', 10)")
                            .arg(100000 + i)
                            .arg(i % 2 ? 801 : 802));
            executar(c, QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORPAGO, NUMLANBCO, PgtoEscTipMov) values (%1, 7001, 10, 10, %1, '0')")
                            .arg(100000 + i));
        }
        c.commit();
    }
    executar(c, QStringLiteral("update DOCPAG set CTRLPAGESC = null, DataConfirmacaoPgtoEsc = null, PgtoEscTipMov = '0' where NUMINT ") + faixa);
    executar(c, QStringLiteral("delete from gerunibp where CODCONTA in (801, 802)"));
    executar(c, QStringLiteral("update CONTA set NUMSEQBR = 0, IdPgtoEscritural = 'ID', DataInicial = '2026-01-01' where CODCONTA in (801, 802)"));
    for (const char *conta : {"801", "802"})
        QFile::remove(pasta().filePath(QString::fromLatin1(conta) + QStringLiteral("/PG070301.REM")));
}

void enviar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    for (auto _ : estado) {
        estado.PauseTiming();
        preparar();
        estado.ResumeTiming();
        const TEnvioDePagamentos r = EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio);
        if (r.Registros != quantos() || r.Arquivos.size() != 2) {
            estado.SkipWithError("pagamentos não enviados");
            break;
        }
    }
}

// The floor: the same bytes written into two files and the same rows marked in one transaction.
void gravar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const QByteArray registro(502 * quantos() / 2, '1');
    for (auto _ : estado) {
        estado.PauseTiming();
        preparar();
        estado.ResumeTiming();
        db::Connection &c = ModuloDados->Empresa;
        c.beginTransaction();
        for (int i = 1; i <= quantos(); ++i) {
            db::Params p;
            p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(kEnvio, QTime(0, 0)));
            p.add(db::Param(QStringLiteral("ID"))).setValue(100000 + i);
            c.execute(QStringLiteral("update DOCPAG set CTRLPAGESC = :DATA where NUMINT = :ID"), p);
        }
        for (const char *conta : {"801", "802"}) {
            QFile f(pasta().filePath(QString::fromLatin1(conta) + QStringLiteral("/PG070301.REM")));
            if (f.open(QIODevice::WriteOnly))
                f.write(registro);
        }
        c.commit();
    }
}

} // namespace remessabench

void RegistrarBenchmarksDaRemessaDePagamentos()
{
    RegistrarComPiso("PagamentoEscritural/DoisMilPagamentos", remessabench::enviar, remessabench::gravar);
}
