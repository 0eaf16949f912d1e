// The accounting book (ECD) of a year of 500,000 journal lines (250,000 entries of a debit and a
// credit over 2,000 analytic accounts, twelve months), as the window runs it: the journal read
// once into the run's table, the opening balances, the month walk of every account from one
// grouped movement query, and the file written whole. The floor reads the same lines raw, in
// the file's order, and the accounts with their months' sums, and writes them as lines to a file.
#include "fiscal/ecd/GeracaoECD.h"
#include "fiscal/ecd/GeracaoManad.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// A server folder of its own: half a million lines would weigh on the other figures' statements.
struct TBancoDoLivroContabil {
    // Declared ahead of the constructor's work, which opens its connection with this server's
    // string.
    bench_documento::TServidorDoDocumento servidor;
    // Counts journal lines, not entries. The file size checks below also measure against it.
    int linhas = TamanhoDaBancada(500000, 400);
    TBancoDoLivroContabil()
    {
        // Used only for filling the tables; it ends with the constructor, and the figures connect
        // through TModuloDoLivro.
        db::Connection c(QStringLiteral("bench_ecd"));
        c.setConnectionString(servidor.conexao);
        c.open();
        // The mask splits a code into one, one and four digits, so 110001 reads as 1.1.0001. The
        // account codes generated below have to keep to that shape.
        c.executeNative(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XXXX', RAZAO_SOC = 'Bancada Ltda', CGC = '12345678000191'"));
        c.executeNative(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2026-01-01 00:00:00', 'X.X.XXXX')"));
        c.executeNative(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, NaturezaSPED) values "
                                       "(1, '1', 'Ativo', 'S', 'D', '01'), (1, '11', 'Circulante', 'S', 'D', '01'), "
                                       "(1, '2', 'Passivo', 'S', 'C', '02'), (1, '21', 'Exigível', 'S', 'C', '02')"));
        // One counter feeds both selects, giving accounts 110001 to 111000 and 210001 to 211000
        // under the two groups inserted above. Opening balances of 1000 and -1000 cancel out: a
        // million on each side.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
                                       "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, NaturezaSPED, A01_SDOINI) "
                                       "select 1, '11' || printf('%04d', i), 'Ativo ' || i, 'A', 'D', '01', 1000 from n union all "
                                       "select 1, '21' || printf('%04d', i), 'Passivo ' || i, 'A', 'C', '02', -1000 from n"));
        // Each entry has one debit and one credit, so 500,000 lines come from 250,000 entries.
        const int lancamentos = linhas / 2;
        // The remainder spreads the entries over the 365 days of 2026: i = 1 falls on 2 January, i
        // = 364 on 31 December and i = 365 on 1 January again. Every entry therefore lies inside
        // the exported year. NUMLCT is set to i so that the lines inserted next can refer to it.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                       "insert into LCBA2Hdr (NUMLCT, Data, Filial, Tipo) "
                                       "select i, date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', '001', 'Comum' from n")
                            .arg(lancamentos));
        // Both halves compute the value from the same i, so every entry balances: entry 1 is 1.01
        // on each side. The debit account changes with each entry, while integer division moves
        // the credit account once per thousand: entry 999 credits 210001 and entry 1000 credits
        // 210002. The single arg call fills only %1, the lowest marker; a second one would take
        // the %04 inside printf for a marker too.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                       "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, A02_HISTOR) "
                                       "select i, '11' || printf('%04d', 1 + i % 1000), 'D', 1 + (i % 997) / 100.0, 1, 'Lançamento ' || i from n "
                                       "union all "
                                       "select i, '21' || printf('%04d', 1 + (i / 1000) % 1000), 'C', 1 + (i % 997) / 100.0, 1, 'Lançamento ' || i from n")
                            .arg(lancamentos));
    }
};

TBancoDoLivroContabil &banco()
{
    // Built on the first call and kept until the program ends, so the figures share one filled
    // database and pay for it once.
    static TBancoDoLivroContabil b;
    return b;
}

// Directs the connection at this database instead of the shared server; the figures then reach it
// through ModuloDados.
struct TModuloDoLivro : bench_documento::TConexaoDoDocumento {
    TModuloDoLivro() : TConexaoDoDocumento(banco().servidor.conexao) {}
};

void Falhar(benchmark::State &estado, const QString &texto)
{
    // Static, so the characters outlive the call; each new message replaces the one before.
    static std::string mensagem;
    mensagem = texto.toStdString();
    estado.SkipWithError(mensagem.c_str());
}

void livro(benchmark::State &estado)
{
    // Called ahead of the loop so that filling the database stays out of the measured time.
    banco();
    TModuloDoLivro modulo;
    QTemporaryDir pasta;
    fiscal::ecd::TOpcoesECD o;
    o.DataIni = QDate(2026, 1, 1);
    o.DataFim = QDate(2026, 12, 31);
    // Every iteration writes to this same path, and the folder is removed with its contents when
    // pasta goes out of scope.
    o.Arquivo = pasta.filePath(QStringLiteral("ECD.txt"));
    o.Natureza = QString::fromUtf8("Diário Geral");
    o.NIRE = QStringLiteral("31200012345");
    o.Arquivamento = QDate(2020, 1, 1);
    o.Encerramento = QDate(2026, 12, 31);
    o.Contabilista = QStringLiteral("1");
    o.CRC = QStringLiteral("MG-1");
    o.UF = QStringLiteral("MG");
    o.Validade = QDate(2030, 1, 1);
    o.Sequencial = QStringLiteral("1");
    o.Responsavel = QStringLiteral("1");
    o.Tipo = QStringLiteral("205");
    for (auto _ : estado) {
        const fiscal::ecd::TResultadoECD r = fiscal::ecd::ExecutarExportacaoECD(ModuloDados->EmpresaAdm, o);
        // Only these two outcomes stop the figure; any other is taken as a file written, and the
        // size check below then looks at it.
        if (r.desfecho == fiscal::ecd::TDesfechoECD::NaoGerado || r.desfecho == fiscal::ecd::TDesfechoECD::Recusado) {
            Falhar(estado, r.mensagem);
            break;
        }
        // At least 20 bytes are expected per journal line, so 500,000 lines need 10,000,000 bytes.
        // This keeps an almost empty file from passing as a fast run. The product is made in 64
        // bits.
        if (const qint64 tamanho = QFile(o.Arquivo).size(); tamanho < qint64(banco().linhas) * 20)
            Falhar(estado, QStringLiteral("a file of %1 bytes for %2 lines").arg(tamanho).arg(banco().linhas));
        estado.counters["bytes"] = double(QFile(o.Arquivo).size());
    }
}

// The MANAD of the same year: the months of every analytic account, each journal line with its
// counterpart from the entries' lines read once, the file whole.
void manad(benchmark::State &estado)
{
    banco();
    TModuloDoLivro modulo;
    QTemporaryDir pasta;
    // the bench's own registration, its code alone
    ModuloDados->Geral.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 9127"));
    // The delete just before removes a row left behind by an interrupted run, which would
    // otherwise remain beside this one. The options below name this code for both the accountant
    // and the IT contact.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (9127, 'Contadora da bancada', '12345678909')"));
    fiscal::ecd::TOpcoesManad o;
    o.DataIni = QDate(2026, 1, 1);
    o.DataFim = QDate(2026, 12, 31);
    o.Arquivo = pasta.filePath(QStringLiteral("MANAD.txt"));
    o.Contabilista = QStringLiteral("9127");
    o.Informatica = QStringLiteral("9127");
    // Taken from the exporter's own list rather than typed here, so it follows that list if its
    // texts change; the list must not be empty.
    o.Finalidade = fiscal::ecd::ItensDaFinalidadeManad().first();
    for (auto _ : estado) {
        const fiscal::ecd::TResultadoECD r = fiscal::ecd::ExecutarExportacaoManad(ModuloDados->EmpresaAdm, o);
        // Stricter than the book's check: any outcome other than Gerado ends the figure.
        if (r.desfecho != fiscal::ecd::TDesfechoECD::Gerado) {
            Falhar(estado, r.mensagem);
            break;
        }
        if (const qint64 tamanho = QFile(o.Arquivo).size(); tamanho < qint64(banco().linhas) * 20)
            Falhar(estado, QStringLiteral("a file of %1 bytes for %2 lines").arg(tamanho).arg(banco().linhas));
        estado.counters["bytes"] = double(QFile(o.Arquivo).size());
    }
    // Placed after the loop so that it also runs when a failure breaks out of it.
    ModuloDados->Geral.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 9127"));
}

// The same lines read raw in the file's order, each written as a line, the file whole.
void linhasCruas(benchmark::State &estado)
{
    banco();
    TModuloDoLivro modulo;
    QTemporaryDir pasta;
    for (auto _ : estado) {
        // Created inside the loop, so the query is opened and read again in every iteration.
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        // Ordering by entry keeps its lines together, which the header test below relies on. The
        // descending D_C puts 'D' before 'C', and ID settles ties. The upper bound is exclusive,
        // so any time on 31 December still counts.
        q.setSql(QStringLiteral("select h.NUMLCT, h.Data, l.A02_CODCTA, l.A02_VALOR, l.A02_D_C, l.A02_HISTOR from LCBA2 l "
                                "join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where l.NUMPLC = 1 and h.Data >= :Ini and h.Data < :Fim "
                                "order by h.NUMLCT, l.A02_D_C desc, l.ID"));
        q.paramByName(QStringLiteral("Ini")).setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        q.paramByName(QStringLiteral("Fim")).setValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        q.open();
        QByteArray bytes;
        // Looked up once after opening; the references then give the values of whichever row
        // next() has reached, sparing six name searches per line.
        const db::Field &n = q.fieldByName(QStringLiteral("NUMLCT")), &d = q.fieldByName(QStringLiteral("Data")),
                        &c = q.fieldByName(QStringLiteral("A02_CODCTA")), &v = q.fieldByName(QStringLiteral("A02_VALOR")),
                        &s = q.fieldByName(QStringLiteral("A02_D_C")), &h = q.fieldByName(QStringLiteral("A02_HISTOR"));
        // Entry numbers start at 1, so -1 matches none and the first row always writes a header.
        qint64 anterior = -1;
        for (; !q.eof(); q.next()) {
            // A header is written only when the entry number changes. It carries the value of the
            // entry's first line, the debit, which is the whole entry here because there is only
            // one debit.
            if (n.asLargeInt() != anterior) {
                anterior = n.asLargeInt();
                bytes += (QStringLiteral("|I200|%1|%2|%3|N|\r\n").arg(anterior).arg(d.asDateTime().date().toString(QStringLiteral("ddMMyyyy")), v.asString()))
                             .toLatin1();
            }
            // All four texts go into one arg call, so a percent sign in the history is not
            // mistaken for a marker. Latin-1 keeps each accented letter to one byte.
            bytes += (QStringLiteral("|I250|%1||%2|%3|||%4||\r\n").arg(c.asString(), v.asString(), s.asString(), h.asString())).toLatin1();
        }
        // the accounts and their months, from one raw grouped sum
        db::Dataset m;
        m.setConnection(&ModuloDados->EmpresaAdm);
        m.setLockType(db::LockType::ReadOnly);
        // The left join keeps accounts without movement, with empty month and sums. Grouping by
        // month number alone, with no date filter, is enough because all entries lie in one year.
        m.setSql(QStringLiteral("select a.A01_CODCTA, a.A01_DESCTA, a.A01_SDOINI, t.Mes, t.Debitos, t.Creditos from LCBA1 a left join "
                                "(select l.A02_CODCTA, month(h.Data) as Mes, sum(case when l.A02_D_C = 'D' then l.A02_VALOR else 0 end) as Debitos, "
                                "sum(case when l.A02_D_C = 'C' then l.A02_VALOR else 0 end) as Creditos from LCBA2 l "
                                "join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where l.NUMPLC = 1 group by l.A02_CODCTA, month(h.Data)) t "
                                "on t.A02_CODCTA = a.A01_CODCTA where a.NUMPLC = 1 order by a.A01_CODCTA, t.Mes"));
        m.open();
        QByteArray contas;
        for (; !m.eof(); m.next()) {
            contas += (QStringLiteral("|I050|01012026|01|A|3|%1|11|%2|\r\n").arg(m.field(0).asString(), m.field(1).asString())).toLatin1();
            for (int mes = 1; mes <= 12; ++mes)
                contas += (QStringLiteral("|I155|%1||%2|D|%3|%4|%2|D|\r\n").arg(m.field(0).asString(), m.field(2).asString(), m.field(4).asString(),
                                                                                  m.field(5).asString()))
                              .toLatin1();
        }
        // The accounts go ahead of the journal lines though they are read after them; one prepend
        // of the finished block moves the journal bytes only once.
        bytes.prepend(contas);
        os::AtomicFile f(pasta.filePath(QStringLiteral("piso.txt")));
        // The order matters: a failed open or a short write stops the chain before commit.
        if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
            Falhar(estado, f.failure());
        estado.counters["bytes"] = double(bytes.size());
    }
}

}

void RegistrarBenchmarksDoLivroContabil()
{
    // Both exports are set against the same raw read, since they draw on the same journal. Each
    // figure calls banco() itself, so either can run first or alone.
    RegistrarComPiso("ECD/LivroDeMeioMilhaoDeLinhas", livro, linhasCruas);
    RegistrarComPiso("MANAD/ArquivoDeMeioMilhaoDeLinhas", manad, linhasCruas);
}
