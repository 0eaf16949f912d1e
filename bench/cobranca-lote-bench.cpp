// A batch of charges: 1,000 persons × 12 months of one template, as "Gerar" of "Geração de
// cobrança" runs it: each charge in its own transaction, its duplicate check, then the document
// editor's save of the copy (the checks of a typed receivable, its category and cost-centre
// lines); the floor inserts the same rows raw, one transaction per charge.
#include "Sf/faturas/CobrancaEmLote.h"
#include "Sf/faturas/EdicaoFatCadastro.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

using namespace bench_documento;

// The figure's own persons, branch "C8", place "C83", category and cost centre "C83" and
// document code "CB8": its charges are deleted by their persons, before and after.
constexpr int kPrimeiraPessoa = 8300001;

// TESSELA_BENCH_PESSOAS sets a middle size, to see how a charge's cost grows with the run.
int Pessoas()
{
    // Unset, or not a number, reads as 0 and falls back to the usual size, as does a negative
    // value.
    const int n = qEnvironmentVariableIntValue("TESSELA_BENCH_PESSOAS");
    return n > 0 ? n : TamanhoDaBancada(1000, 3);
}

// The persons of a run and the rows their charges need, for as long as the object lives. The
// charges are cleared when it is made and again when it goes; the persons, the branch and the
// other registers stay in the database. It works through `ModuloDados`, so the document connection
// has to be made before it and outlive it.
struct Lote {
    explicit Lote(int pessoas)
    {
        db::Connection &geral = ModuloDados->Geral;
        // The list is filled before `limpar` is called, because `limpar` takes the range of
        // persons from its size; with an empty list the range would end before it starts and
        // nothing would be deleted.
        for (int i = 0; i < pessoas; ++i)
            lista.push_back({kPrimeiraPessoa + i, QStringLiteral("Pessoa %1").arg(i)});
        limpar();
        geral.execute(QStringLiteral("delete from CADASTRO where NUMCAD between %1 and %2").arg(kPrimeiraPessoa).arg(kPrimeiraPessoa + pessoas - 1));
        db::Dataset cad;
        cad.setConnection(&geral);
        // One statement for all the persons, with only its parameters set anew for each.
        cad.setSql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE) values (:N, :Nome, 'SP', 'Campinas')"));
        {
            db::TransactionGuard t(geral);
            for (const auto &p : lista) {
                cad.paramByName(QStringLiteral("N")).setValue(p.Numcad);
                cad.paramByName(QStringLiteral("Nome")).setValue(p.Nome);
                cad.execSQL();
            }
            t.commit();
        }
        // These registers are added only when absent, so later runs find them and leave them as
        // they are.
        geral.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, NUMERACAO) select 'CB8', 'Cobrança da bancada', 'Cobrança', 'D' "
                                        "where not exists (select 1 from DOCUMENT where CODDOC = 'CB8')"));
        // The branch comes before the place that names it. The codes are the ones `Modelo` puts in
        // the template, so a change there has to be made here too.
        for (const char *sql :
             {"insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE) select 'C8', 'Bancada da cobrança', 'SP', 'Campinas' where not exists (select 1 from FILIAL where FILIAL = 'C8')",
              "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select 'C83', 'Bancada da cobrança', 'C8' where not exists (select 1 from LOCAL where LOCAL = 'C83')",
              "insert into EVENTO (CONTAEV, DESCEVENTO) select 'C83', 'Mensalidades da bancada' where not exists (select 1 from EVENTO where CONTAEV = 'C83')",
              "insert into LCBA9 (CONTACC, A09_DESCST) select 'C83', 'Bancada da cobrança' where not exists (select 1 from LCBA9 where CONTACC = 'C83')"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    ~Lote() { limpar(); }
    void limpar()
    {
        db::Connection &c = ModuloDados->Empresa;
        // The numbers of the charges of this run's persons: 1,000 persons are 8300001 to 8301000.
        const QString deles = QStringLiteral("(select NUMINT from DOCREC where CLIENTE between %1 and %2)")
                                  .arg(kPrimeiraPessoa)
                                  .arg(kPrimeiraPessoa + int(lista.size()) - 1);
        // The lines are found through DOCREC, so DOCREC is deleted last; once it was empty,
        // nothing would tell which lines were theirs.
        for (const char *t : {"DOCRECEV", "DOCRECCC"})
            c.execute(QStringLiteral("delete from %1 where NUMDOC in %2").arg(QLatin1String(t), deles));
        // Apart from the loop because this table is keyed by NUMINT, not NUMDOC.
        c.execute(QStringLiteral("delete from DOCRECVC where NUMINT in ") + deles);
        c.execute(QStringLiteral("delete from DOCREC where CLIENTE between %1 and %2").arg(kPrimeiraPessoa).arg(kPrimeiraPessoa + int(lista.size()) - 1));
    }
    // Also the measure of the run: the figures go through it, and `gerar` expects twelve charges
    // for each entry.
    std::vector<sf::faturas::TPessoaDaCobranca> lista;
};

// The template of every charge: 100, due on 10 January 2032, with a single category and a single
// cost centre. `inserir` writes the same values as literals and `sonda` reads them from here, so a
// change to the template has to be repeated in `inserir` for the comparison to hold.
sf::faturas::TModeloDeCobranca Modelo()
{
    sf::faturas::TModeloDeCobranca m;
    m.CODDOC = QStringLiteral("CB8");
    m.HISTORICO = QStringLiteral("Mensalidade");
    m.FILIAL = QStringLiteral("C8");
    m.LOCAL = QStringLiteral("C83");
    m.DATAEMI = m.DATAVENC = QDate(2032, 1, 10);
    m.VALORLCTO = 100;
    m.Categorias = {{QStringLiteral("C83"), {}, 100}};
    m.Centros = {{QStringLiteral("C83"), QStringLiteral("C83"), 100}};
    return m;
}

sf::faturas::TOpcoesDaCobranca Opcoes()
{
    sf::faturas::TOpcoesDaCobranca o;
    // With the template due in January, a final month of December makes the twelve charges a
    // person that `gerar` checks for.
    o.MesFinal = QDate(2032, 12, 1);
    // Each charge is looked up before it is made, so the charges of the previous run must be
    // cleared first.
    o.VerificarDuplicidade = true;
    o.FixarClassificacao = true;
    return o;
}

// The window's own run, as its "Gerar" starts it: each copy saved by the window's editor, none read
// back while the run lasts, the controls held, the first charge shown at the end.
struct JanelaDaBancada : TEdicaoFatCadastro {
    using TEdicaoFatCadastro::TEdicaoFatCadastro;
    using TEdicaoFatCadastro::Executar;
};

void gerar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    // The order of these declarations matters at the end: the window goes first, then the lot
    // deletes its charges, and the connection that the deletion needs goes last.
    Lote lote(Pessoas());
    // the window is open before "Gerar", its template typed: building it is not the run's
    JanelaDaBancada janela(nullptr, true);
    // Without a started window there is nothing to run, so the figure ends before its loop.
    if (janela.NaoInicializado()) {
        estado.SkipWithError("the charges' window did not start");
        return;
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        lote.limpar();
        estado.ResumeTiming();
        // Listens to the run only to keep an error text for the failure message below.
        struct : sf::faturas::TAcompanhamentoDaCobranca {
            QString erro;
            void Documento(const sf::faturas::TPessoaDaCobranca &, int, int, const QString &e) override
            {
                // Only the first error is kept: those after it may be mere consequences.
                if (erro.isEmpty())
                    erro = e;
            }
        } a;
        const auto r = janela.Executar(Modelo(), Opcoes(), lote.lista, a);
        // 1,000 persons must give 12,000 charges. Fewer would mean less work in the time measured,
        // so the figure fails with the first error reported.
        if (r.Gerados != int(lote.lista.size()) * 12) {
            estado.SkipWithError(qPrintable(QStringLiteral("not every charge was generated: ") + a.erro));
            break;
        }
    }
}

void inserir(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    Lote lote(Pessoas());
    db::Connection &c = ModuloDados->Empresa;
    for (auto _ : estado) {
        estado.PauseTiming();
        lote.limpar();
        estado.ResumeTiming();
        // Made anew in each run and inside the timed part, so setting up the statements counts,
        // though only once for all the charges.
        db::Dataset doc, ev, cc, ultimo;
        doc.setConnection(&c);
        doc.setSql(QStringLiteral("insert into DOCREC (CLIENTE, CODDOC, HISTORICO, FILIAL, LOCAL, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) "
                                  "values (:C, 'CB8', 'Mensalidade', 'C8', 'C83', :D, :D, 100, 100, 'P')"));
        ev.setConnection(&c);
        ev.setSql(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (:N, 'C83', 100)"));
        cc.setConnection(&c);
        cc.setSql(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:N, 'C83', 'C83', 100)"));
        ultimo.setConnection(&c);
        ultimo.setLockType(db::LockType::ReadOnly);
        // Gives the number of the last row inserted on this connection, so it is read straight
        // after the charge and before its lines are inserted.
        ultimo.setSql(QStringLiteral("select scope_identity()"));
        for (const auto &p : lote.lista)
            for (int i = 0; i < 12; ++i) {
                // One transaction a charge, as in the real run: 1,000 persons make 12,000 commits.
                db::TransactionGuard t(c);
                doc.paramByName(QStringLiteral("C")).setValue(p.Numcad);
                // The one parameter fills both the issue and the due date; i = 0 is 10 January and
                // i = 11 is 10 December.
                doc.paramByName(QStringLiteral("D")).setValue(QDate(2032, 1 + i, 10));
                doc.execSQL();
                // Closed before it is opened again, so that the query runs for this charge and
                // does not keep the number of the one before.
                ultimo.close();
                ultimo.open();
                const int n = ultimo.field(0).asInteger();
                ev.paramByName(QStringLiteral("N")).setValue(n);
                ev.execSQL();
                cc.paramByName(QStringLiteral("N")).setValue(n);
                cc.execSQL();
                t.commit();
            }
    }
}

// The floor plus only what each charge of the run must do beside it: its duplicate check, the
// document as a new record of its own dataset with the charge's fields, its category and
// cost-centre lines as new records of theirs, posted and committed in the charge's transaction;
// no editor, no rules, no screen.
void sonda(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    Lote lote(Pessoas());
    db::Connection &c = ModuloDados->Empresa;
    const sf::faturas::TModeloDeCobranca m = Modelo();
    for (auto _ : estado) {
        estado.PauseTiming();
        lote.limpar();
        estado.ResumeTiming();
        db::Dataset dup, doc, ev, cc;
        dup.setConnection(&c);
        dup.setLockType(db::LockType::ReadOnly);
        // The due date is matched as a span from its midnight up to, but not including, the next
        // one, so a charge stored with a time of day on 10 January is found as well.
        dup.setSql(QStringLiteral("select top 1 numint from docrec where cliente = :NUMCAD and datavenc >= :DATAVENC "
                                  "and datavenc < :DIASEGUINTE and Valorlcto = :VALORLCTO and coddoc = :CODDOC"));
        // These three take new records, so they are opened for writing, unlike the read-only check
        // above.
        for (db::Dataset *d : {&doc, &ev, &cc}) {
            d->setConnection(&c);
            d->setLockType(db::LockType::Optimistic);
        }
        doc.setSql(QStringLiteral("select * from DOCREC where NUMINT = :CHAVE"));
        ev.setSql(QStringLiteral("select * from DOCRECEV where NUMDOC = :CHAVE"));
        cc.setSql(QStringLiteral("select * from DOCRECCC where NUMDOC = :CHAVE"));
        for (db::Dataset *d : {&doc, &ev, &cc}) {
            // They are opened once, on key 0, only to have the tables' fields to append to; the
            // charges already made are not read.
            d->paramByName(QStringLiteral("CHAVE")).setValue(0);
            d->open();
        }
        for (const auto &p : lote.lista)
            for (int i = 0; i < 12; ++i) {
                const QDate venc(2032, 1 + i, 10);
                db::TransactionGuard t(c);
                // The check is closed before its parameters change and opened again for each
                // charge, which makes 12,000 queries for 1,000 persons.
                dup.close();
                dup.paramByName(QStringLiteral("NUMCAD")).setValue(p.Numcad);
                dup.paramByName(QStringLiteral("DATAVENC")).setValue(QDateTime(venc, QTime(0, 0)));
                dup.paramByName(QStringLiteral("DIASEGUINTE")).setValue(QDateTime(venc.addDays(1), QTime(0, 0)));
                dup.paramByName(QStringLiteral("VALORLCTO")).setValue(m.VALORLCTO);
                dup.paramByName(QStringLiteral("CODDOC")).setValue(m.CODDOC);
                dup.open();
                if (!dup.isEmpty()) {
                    estado.SkipWithError("a charge was already there");
                    // Leaves the whole function, as a `break` would only end the loop over the
                    // months. The charge's transaction has not been committed at this point.
                    return;
                }
                doc.append();
                doc.fieldByName(QStringLiteral("LOCAL")).setValue(m.LOCAL);
                doc.fieldByName(QStringLiteral("FILIAL")).setValue(m.FILIAL);
                doc.fieldByName(QStringLiteral("CLIENTE")).setValue(p.Numcad);
                doc.fieldByName(QStringLiteral("CODDOC")).setValue(m.CODDOC);
                doc.fieldByName(QStringLiteral("HISTORICO")).setValue(m.HISTORICO);
                doc.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(venc, QTime(0, 0)));
                doc.fieldByName(QStringLiteral("VALORLCTO")).setValue(m.VALORLCTO);
                doc.fieldByName(QStringLiteral("VALOR")).setValue(m.VALORLCTO);
                doc.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(venc, QTime(0, 0)));
                doc.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
                doc.post();
                // Known only after the post, and needed by both lines below as their NUMDOC; this
                // takes the place of the floor's separate query for the number.
                const QVariant n = doc.lastIdentity();
                ev.append();
                ev.fieldByName(QStringLiteral("NUMDOC")).setValue(n);
                ev.fieldByName(QStringLiteral("CONTAEV")).setValue(m.Categorias.front().Conta);
                ev.fieldByName(QStringLiteral("VALOR")).setValue(m.VALORLCTO);
                ev.post();
                cc.append();
                cc.fieldByName(QStringLiteral("NUMDOC")).setValue(n);
                cc.fieldByName(QStringLiteral("CONTACC")).setValue(m.Centros.front().Conta);
                // The cost-centre line also carries the category it belongs to, which the template
                // keeps beside the centre.
                cc.fieldByName(QStringLiteral("CONTAEV")).setValue(m.Centros.front().Categoria);
                cc.fieldByName(QStringLiteral("VALOR")).setValue(m.VALORLCTO);
                cc.post();
                t.commit();
            }
    }
}

} // namespace

void RegistrarBenchmarksDaCobrancaEmLote()
{
    RegistrarComPiso("Sf/CobrancaEmLoteDe1000PessoasEm12Meses", gerar, inserir);
    // Registered under the same name as the figure above, which is what ties the two together; the
    // names must be changed as one.
    RegistrarSondaDoPiso("Sf/CobrancaEmLoteDe1000PessoasEm12Meses", sonda);
}
