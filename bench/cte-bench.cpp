// A thousand CT-e texts built from their documents' rows (the tables walked, every value
// escaped), beside the same bytes written line by line by a plain writer; and a thousand
// disabled numbers recorded, beside the same rows inserted raw.
#include "CTE/balcao/CancelamentoDoCTe.h"
#include "CTE/xml/ConstrutorCTe.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "bench/Piso.h"
#include "tests/CTE/xml/DocumentoDeTeste.h"

#include <QByteArrayList>

namespace ctebench {

int quantidade() { return TamanhoDaBancada(1000, 3); }

// Built on the first call and shared from then on, so the texts are all made from one document and
// none pays for a copy of it.
const cte::DocumentoCTe &documento()
{
    static const cte::DocumentoCTe d = testcte::Documento();
    return d;
}

const cte::PedidoDeXmlCTe pedido{QStringLiteral("1"), QStringLiteral("12345678")};

void montar(benchmark::State &estado)
{
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            const cte::ResultadoXmlCTe r = cte::MontarXmlCTe(documento(), pedido);
            // A refusal ends the figure with its own reason, since a text that was not built would
            // make the time meaningless.
            if (!r.Ok()) {
                estado.SkipWithError(r.Recusa.toStdString().c_str());
                return;
            }
            bytes += r.Texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// The finished text's lines, each appended with its line end, as many times.
void piso(benchmark::State &estado)
{
    // Cuts the text back into bare lines once, before the timed loop. For "a\r\nb\r\n" the split
    // gives "a\r", "b\r" and an empty last piece; chop takes off the "\r" and removeLast drops the
    // empty piece, leaving "a" and "b". This relies on each line of the text, the last included,
    // ending in "\r\n".
    static const QByteArrayList linhas = [] {
        QByteArrayList l = cte::MontarXmlCTe(documento(), pedido).Texto.split('\n');
        for (QByteArray &x : l)
            x.chop(1);
        l.removeLast();
        return l;
    }();
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            // A fresh buffer for each text, so that its growth is paid for every time, as with a
            // text built anew.
            QByteArray texto;
            for (const QByteArray &x : linhas) {
                texto += x;
                texto += "\r\n";
            }
            bytes += texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

}

namespace cteinutbench {

using namespace bench_documento;

int quantos() { return TamanhoDaBancada(1000, 3); }

// The figure's own branch "C7", place "C77" and document type "CI7": it deletes only their rows.
void preparar(db::Connection &c)
{
    // Each insert checks for its own row first, so the figures can call this one after another on
    // the same database. limpar leaves these three rows in place.
    for (const char *sql : {"insert into FILIAL (FILIAL, DESCFIL, ESTADO) select 'C7', 'Bancada CT-e', 'MG' where not exists (select 1 from FILIAL where FILIAL = 'C7')",
                            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select 'C77', 'Bancada CT-e', 'C7' where not exists (select 1 from LOCAL where LOCAL = 'C77')",
                            "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) select 'CI7', 'CT-e da bancada', '57' "
                            "where not exists (select 1 from DOCUMENT where CODDOC = 'CI7')"})
        c.execute(QString::fromUtf8(sql));
}

// Every pass records the numbers from 1 again, so the documents and the range of the pass before
// have to go first. The filters on type, document and branch keep the deletes to this figure's
// rows.
void limpar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from DOCREC where Tipo = 'NFE inutilizada' and CODDOC = 'CI7' and FILIAL = 'C7'"));
    c.execute(QStringLiteral("delete from InutilizacaoNFE where CODDOC = 'CI7' and FILIAL = 'C7'"));
}

// The range the authority accepted, kept pending as the step keeps it before recording.
void pendente(db::Connection &c)
{
    // Only the end of the range varies, so it is the one bound value. Situação starts as 'P', the
    // state that the closing update of inserir and sonda looks for before setting 'G'.
    db::Params p;
    p.add(db::Param(QStringLiteral("Ate"))).setValue(quantos());
    c.execute(QString::fromUtf8("insert into InutilizacaoNFE (FILIAL, Modelo, CODDOC, [Série], NumeroInicial, NumeroFinal, DataInutilizacao, Justificativa, "
                                "Protocolo, [Situação]) values ('C7', '57', 'CI7', '1', 1, :Ate, '2024-01-16 00:00:00', 'Faixa da bancada de CT-e', "
                                "'131240000000999', 'P')"),
              p);
}

// Repeats the branch, document type, series, range, justification and date of the row written by
// pendente; a change in one belongs in the other. Agora is a fixed moment, so the request does not
// depend on the clock.
cte::PedidoDaInutilizacaoCTe pedido()
{
    cte::PedidoDaInutilizacaoCTe p;
    p.Filial = QStringLiteral("C7");
    p.Local = QStringLiteral("C77");
    p.CNPJ = QStringLiteral("11222333000181");
    p.Documento = QStringLiteral("CI7");
    p.Serie = QStringLiteral("1");
    p.NumeroInicial = QStringLiteral("1");
    p.NumeroFinal = QString::number(quantos());
    p.Justificativa = QStringLiteral("Faixa da bancada de CT-e");
    p.Data = QDate(2024, 1, 16);
    p.Agora = QDateTime(QDate(2024, 1, 16), QTime(9, 0));
    return p;
}

void inutilizar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    const cte::ServicoCTe servico;
    for (auto _ : estado) {
        // Clearing and putting back the pending range are kept out of the measured time, which
        // covers only the recording.
        estado.PauseTiming();
        limpar(c);
        pendente(c);
        estado.ResumeTiming();
        const auto r = cte::InutilizarCTe(c, servico, pedido());
        // The count must match exactly: fewer documents than numbers means the recording did not
        // finish. When the service gives no error text, a message of the figure's own is used. The
        // break still leads to the limpar after the loop.
        if (r.Documentos != quantos()) {
            estado.SkipWithError(r.Erro.isEmpty() ? "números não gravados" : r.Erro.toStdString().c_str());
            break;
        }
    }
    limpar(c);
}

// The floor: the same documents inserted and the range marked recorded, in one transaction.
void inserir(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    for (auto _ : estado) {
        estado.PauseTiming();
        limpar(c);
        pendente(c);
        estado.ResumeTiming();
        // Opened after the timing resumes, so the start and the commit of the transaction count in
        // the floor. One commit serves all the rows, rather than one for each.
        c.beginTransaction();
        for (int n = 1; n <= quantos(); ++n) {
            db::Params p;
            p.add(db::Param(QStringLiteral("N"))).setValue(n);
            c.execute(QString::fromUtf8("insert into DOCREC (Tipo, DATAEMI, LOCAL, FILIAL, CODDOC, SERDOC, NUMDOC, HISTORICO, SITPGTO, [EmissãoNotaFiscal]) "
                                        "values ('NFE inutilizada', '2024-01-16 00:00:00', 'C77', 'C7', 'CI7', '1', :N, '131240000000999 - 16/01/2024', 'C', 'P')"),
                      p);
        }
        // Picks the range by its 'P' state inside the same transaction, so the documents and the
        // mark are committed together.
        c.execute(QString::fromUtf8("update InutilizacaoNFE set [Situação] = 'G' where CODDOC = 'CI7' and FILIAL = 'C7' and [Situação] = 'P'"));
        c.commit();
    }
    limpar(c);
}

// The probe of what an editor cannot save with less: per number a new row of the editor's own
// statement, the fields the disablement sets, posted (its insert and identity read back), with
// no rule, detail nor reading back, in the one transaction. Beside the same floor.
void sonda(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    for (auto _ : estado) {
        estado.PauseTiming();
        limpar(c);
        pendente(c);
        estado.ResumeTiming();
        c.beginTransaction();
        db::Dataset d(QStringLiteral("Docrec"));
        d.setConnection(&c);
        d.setLockType(db::LockType::Optimistic);
        // CHAVE gets no value here: the dataset is opened for the columns of docrec, and the rows
        // come from the appends below.
        d.setSql(QStringLiteral("select * from docrec where NUMINT=:CHAVE"));
        d.open();
        // Midnight, to match the '2024-01-16 00:00:00' that the floor writes as text.
        const QDateTime data(QDate(2024, 1, 16), QTime(0, 0));
        for (int n = 1; n <= quantos(); ++n) {
            d.append();
            d.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("NFE inutilizada"));
            d.fieldByName(QStringLiteral("DATAEMI")).setValue(data);
            d.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("C77"));
            d.fieldByName(QStringLiteral("FILIAL")).setValue(QStringLiteral("C7"));
            d.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("CI7"));
            d.fieldByName(QStringLiteral("SERDOC")).setValue(QStringLiteral("1"));
            d.fieldByName(QStringLiteral("NUMDOC")).setValue(n);
            d.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("131240000000999 - 16/01/2024"));
            d.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("C"));
            d.fieldByName(QString::fromUtf8("EmissãoNotaFiscal")).setValue(QStringLiteral("P"));
            d.post();
            // Read after each post and before the next append, as it belongs to the row just
            // inserted. Handing it to DoNotOptimize keeps the reading in the measured work.
            benchmark::DoNotOptimize(d.lastIdentity());
        }
        // The same closing update and single commit as in inserir, so the two differ only in how
        // the rows are inserted.
        c.execute(QString::fromUtf8("update InutilizacaoNFE set [Situação] = 'G' where CODDOC = 'CI7' and FILIAL = 'C7' and [Situação] = 'P'"));
        c.commit();
    }
    limpar(c);
}

}

// The recording and the probe share inserir as their floor, so their results can be set side by
// side: the distance between them is what the service does beyond posting the bare rows.
void RegistrarBenchmarksDoCTe()
{
    RegistrarComPiso("CTe/MontarMilTextos", ctebench::montar, ctebench::piso);
    RegistrarComPiso("CTe/InutilizarMilNumeros", cteinutbench::inutilizar, cteinutbench::inserir);
    RegistrarComPiso("CTe/SondaDaInutilizacaoSemEditor", cteinutbench::sonda, cteinutbench::inserir);
}
