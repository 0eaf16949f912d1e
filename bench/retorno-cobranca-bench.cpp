// A collection return of 2,000 paid records read whole and each receivable settled in its own
// transaction through the settlement (`ReceberRetornosDeCobranca`); the floor writes the same
// settlements raw: the instalment's status and payment, its bank entry and link, a transaction
// per receivable.
#include "Sf/consultas/BaixaCobranca.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// 22 characters: the instalment (6), the value in cents (8), the payment day yyyymmdd (8).
const char *const kFormato =
    "TamanhoDoRegistro=22\nHeader='N'\nHeaderDeLote='N'\nTrailerDeLote='N'\nTrailer='N'\nLinhaComRetorno='S'\nLinhaDupla='N'\n"
    "Origem='VC'\nIdLcto=STRTOINT(COPY(Linha, 1, 6))\nValor=STRTOINT(COPY(Linha, 7, 8)) / 100\nDataPgto=COPY(Linha, 15, 8)\n"
    "Aceito='N'\nQuitado='S'\nDescontada='N'\nValorPago=STRTOINT(COPY(Linha, 7, 8)) / 100\nAcréscimo=0\nDesconto=0\nOutros=0\n"
    "DocumentoQuitação='DEP'\n";

// Holds what both bodies share: the two connections, the folder the return file is read from, and
// account 94, which ties that folder to the file mask and record format.
struct TBancoDoRetorno {
    db::Connection conexao{QStringLiteral("bench_retorno")};
    // A second connection with its own name, which receber passes alongside the first. What is
    // written on `conexao` must be committed before it can be counted on here.
    db::Connection leitura{QStringLiteral("bench_retorno_leitura")};
    // Gives a unique path and removes the folder when the object is destroyed.
    QTemporaryDir pasta;
    TBancoDoRetorno()
    {
        conexao.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        conexao.open();
        leitura.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        leitura.open();
        conexao.execute(QStringLiteral("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N', UsarAutorizacaoPgto = 'N'"));
        // Clears the account first, so the insert below does not meet a row from an earlier run on
        // the same server.
        conexao.execute(QStringLiteral("delete from CONTA where CODCONTA = 94"));
        // Path and format are bound as parameters because the format is full of single quotes,
        // which would end a literal placed in the SQL text.
        db::Params p;
        p.add(db::Param(QStringLiteral("P"))).setValue(pasta.path());
        p.add(db::Param(QStringLiteral("F"))).setValue(QString::fromUtf8(kFormato));
        conexao.execute(QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, DIASLIB, DIAUTIL, PastaIntercambioCobranca, "
                                          "\"MascaraRetCobrança\", \"FormatoRetCobrançaInt\", \"ErrosRetCobrançaInt\") "
                                          "values (94, 'Banco do bench', '1.1.02', 0, 'N', :P, '*.RET', :F, '01=Erro')"),
                        p);
    }
    // `quantos` open instalments, the earlier ones and their entries gone, and the file that pays them.
    std::vector<int> Preparar(int quantos)
    {
        // The folder is emptied by removing and recreating it under the same path, since the
        // account row stores that path. No file from the previous round is left to be read again.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        conexao.execute(QStringLiteral("delete from DIARIO where CODCONTA = 94"));
        // Instalments go before their documents, because they are found through the document's
        // HISTORICO.
        conexao.execute(QStringLiteral("delete from DOCRECVC where NUMINT in (select NUMINT from DOCREC where HISTORICO = 'bench do retorno')"));
        conexao.execute(QStringLiteral("delete from DOCREC where HISTORICO = 'bench do retorno'"));
        // A single transaction for all inserts of the round, so the untimed preparation stays
        // short.
        db::TransactionGuard t(conexao);
        std::vector<int> chaves;
        QByteArray arquivo;
        for (int i = 0; i < quantos; ++i) {
            // The instalment's Id starts at 100000 so that it fills the six digits of the record.
            // Values run from 10.00 upwards a cent at a time: i = 0 is 10.00 and i = 1999 is
            // 29.99.
            const int numint = 500000 + i, id = 100000 + i, centavos = 1000 + i % 9000;
            // the document's own first instalment was paid before: only the further one is open
            conexao.execute(QStringLiteral("insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CLIENTE, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, "
                                           "HISTORICO) values (%1, 'Comum', '001', '001', 1, %2, %2, '2026-01-10', '2026-02-10', 'Q', 'bench do retorno')")
                                .arg(numint)
                                .arg(centavos / 100.0, 0, 'f', 2));
            // 'P' marks the open instalment and 'Q' the paid one above. The value has to equal the
            // one written to the file, so both come from `centavos`.
            conexao.execute(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, %2, '2026-02-10', %3, 'P')")
                                .arg(id)
                                .arg(numint)
                                .arg(centavos / 100.0, 0, 'f', 2));
            // For i = 0 the record is 100000, 00001000 and 20260215, 22 characters in all, and the
            // format reads 1000 / 100 = 10.00 back. A change of width here needs the same change
            // in the positions of kFormato.
            arquivo += QByteArray::number(id).rightJustified(6, '0') + QByteArray::number(centavos).rightJustified(8, '0') + "20260215\r\n";
            chaves.push_back(id);
        }
        // Committed before the file exists, so that both connections can see the instalments it
        // names.
        t.commit();
        // The name has to fit the account's mask, *.RET.
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("R1.RET")));
        f.open(QIODevice::WriteOnly);
        // The file object is destroyed on return, which flushes and closes the file before the
        // caller looks into the folder.
        f.write(arquivo);
        return chaves;
    }
};

// Built on first use and kept to the end of the process, so both bodies work on the same account
// and folder.
TBancoDoRetorno &banco()
{
    static TBancoDoRetorno b;
    return b;
}

void receber(benchmark::State &estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        // Prepared again for each iteration, because a round leaves its instalments settled and a
        // second pass would find none open. The clock is stopped meanwhile.
        const auto chaves = banco().Preparar(TamanhoDaBancada(2000, 5));
        estado.ResumeTiming();
        const TResultadoDoRetornoDeCobranca r = ReceberRetornosDeCobranca(banco().conexao, banco().leitura);
        // Every record pays one open instalment in full, so the settled count must equal the
        // number of keys. Otherwise the message carries the settlement's own closing text.
        if (r.Quitados != int(chaves.size()))
            estado.SkipWithError(("quitados " + std::to_string(r.Quitados) + ": " + r.TextoFinal().toStdString()).c_str());
    }
}

void escrever(benchmark::State &estado)
{
    db::Connection &c = banco().conexao;
    for (auto _ : estado) {
        estado.PauseTiming();
        // The same preparation as in receber, outside the clock. The file is written here too, but
        // only the keys are used.
        const auto chaves = banco().Preparar(TamanhoDaBancada(2000, 5));
        estado.ResumeTiming();
        for (int id : chaves) {
            // The guard lives for one key, so there are as many commits as instalments. One commit
            // for all would make the floor far cheaper than the work it stands against.
            db::TransactionGuard t(c);
            db::Params p;
            p.add(db::Param(QStringLiteral("K"))).setValue(id);
            // Paid in full on the day the file gives, with nothing added or deducted, as in the
            // format, where those amounts are zero.
            c.execute(QStringLiteral("update DOCRECVC set SITPGTO = 'Q', DATAPGTO = '2026-02-15', VALORPAGO = VALOR where Id = :K"), p);
            c.execute(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR) select '2026-02-15', 94, 'DEP', 'E', VALOR "
                                     "from DOCRECVC where Id = :K"),
                      p);
            // The highest NUMLAN is taken as the entry just inserted. That holds while numbers
            // grow and nothing else writes to DIARIO in between.
            c.execute(QStringLiteral("update DOCRECVC set NUMLANBCO = (select max(NUMLAN) from DIARIO) where Id = :K"), p);
            t.commit();
        }
    }
}

}

void RegistrarBenchmarksDoRetornoDeCobranca()
{
    // The larger size is the one in the name: 2,000 instalments, with 5 as the smaller.
    RegistrarComPiso("Cobranca/RetornoDeDuasMilParcelas", receber, escrever);
}
