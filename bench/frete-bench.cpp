// A romaneio of 200 suppliers billed (one transport document each, filled through the
// financial-document editor unseen and saved with the items' links in one transaction), beside
// the same rows inserted raw; and 5,000 documents of a period released row by row, each only
// from the state it was listed in, beside one set update.
#include "CTE/frete/andamento/MontarAndamentoDocumentoFiscal.h"
#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

using namespace bench_documento;

// The figure's own client, suppliers, branch "F8", place "F88", romaneio and documents: it
// deletes only their rows.
constexpr int kCliente = 8500000;
constexpr int kRomaneio = 850001;
// Periodo numbers its documents itself from here on: 5,000 of them take 8600000 to 8604999.
// desfazer leaves that range out, because those documents carry the same client as the ones billed
// from the romaneio.
constexpr int kPrimeiroDoc = 8600000;

// Supplier i is registered as kCliente + i. preparar clears the numbers up to kCliente + 1000
// before inserting, so a figure above 1000 would leave suppliers behind that the next run collides
// with or duplicates.
int fornecedores() { return TamanhoDaBancada(200, 3); }
int documentos() { return TamanhoDaBancada(5000, 20); }

// inserirRomaneio and sondaRomaneio write the document code, series, CFOP, place and due date as
// literals of their own. A value changed here has to be changed there too, or the measured run and
// its floor no longer write the same rows.
frete::DadosDaGeracaoDoRomaneio dados()
{
    frete::DadosDaGeracaoDoRomaneio d;
    d.DocumentoCT = QStringLiteral("CTE");
    d.SerieCT = QStringLiteral("1");
    d.CFOP = QStringLiteral("6353");
    d.CalculadoAte = QStringLiteral("Campinas");
    d.DocumentoNFS = QStringLiteral("NFS");
    d.SerieNFS = QStringLiteral("1");
    d.Servico = 7;
    d.Local = QStringLiteral("F88");
    d.CentroDeCusto = QStringLiteral("F8");
    d.Vencimento = QDate(2033, 4, 2);
    return d;
}

// Brings both databases to a known start: the register of clients and suppliers and the states
// through geral, the branch, place, category, cost centre and romaneio through empresa. It can run
// again over its own rows, since each insert either follows a delete or is made only when the row
// is absent.
void preparar(db::Connection &geral, db::Connection &empresa)
{
    geral.execute(QStringLiteral("delete from CADASTRO where NUMCAD between %1 and %2").arg(kCliente).arg(kCliente + 1000));
    geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE) values (%1, 'Cliente da bancada', 'SP', 'Campinas')").arg(kCliente));
    // Inserted only when 'SP' is absent, so a state already registered keeps the rates it has.
    geral.execute(QStringLiteral("insert into Estados (Estado, Nome, ICMS, ICMSI) select 'SP', 'São Paulo', 12, 12 where not exists (select 1 from Estados where Estado = 'SP')"));
    db::Dataset cad;
    cad.setConnection(&geral);
    cad.setSql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE) values (:N, :Nome, 'SP', 'Campinas')"));
    {
        // One commit for all the suppliers, closed by this scope before the work on the other
        // connection starts.
        db::TransactionGuard t(geral);
        for (int i = 1; i <= fornecedores(); ++i) {
            cad.paramByName(QStringLiteral("N")).setValue(kCliente + i);
            cad.paramByName(QStringLiteral("Nome")).setValue(QStringLiteral("Fornecedor %1").arg(i));
            cad.execSQL();
        }
        t.commit();
    }
    // These four rows are added when absent and stay after the figure ends; desfazer does not
    // touch them. FILIAL comes before LOCAL because the place names its branch.
    for (const char *sql :
         {"insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE) select 'F8', 'Bancada do frete', 'MG', 'Contagem' where not exists (select 1 from FILIAL where FILIAL = 'F8')",
          "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select 'F88', 'Bancada do frete', 'F8' where not exists (select 1 from LOCAL where LOCAL = 'F88')",
          "insert into EVENTO (CONTAEV, DESCEVENTO) select 'F81', 'Fretes da bancada' where not exists (select 1 from EVENTO where CONTAEV = 'F81')",
          "insert into LCBA9 (CONTACC, A09_DESCST) select 'F8', 'Bancada do frete' where not exists (select 1 from LCBA9 where CONTACC = 'F8')"})
        empresa.execute(QString::fromUtf8(sql));
    // The romaneio is written anew on each call, since its number of items follows fornecedores().
    // The items are removed before the romaneio they belong to.
    empresa.execute(QStringLiteral("delete from Romaneioit where Romaneio = %1").arg(kRomaneio));
    empresa.execute(QStringLiteral("delete from Romaneio where Numrom = %1").arg(kRomaneio));
    empresa.execute(QStringLiteral("insert into Romaneio (Numrom, Cliente, Embarque, TipoVeiculo, Motorista, UFPlaca, Placa, Vestrol, ValorFrete, AdValoren, "
                                   "Categoria, RateioFrete, RespFrete) values (%1, %2, '2033-03-02 00:00:00', 'Truck', 'José', 'MG', 'ABC1234', "
                                   "'V-9', 20000, 0, 'F81', 'P', '1')")
                        .arg(kRomaneio)
                        .arg(kCliente));
    db::Dataset it;
    it.setConnection(&empresa);
    // One item per supplier, and no NUMINT is given: an item without one is not billed yet. The
    // link statements of the floor and the probe look for exactly that null.
    it.setSql(QStringLiteral("insert into Romaneioit (Romaneio, Fornecedor, Coddoc, Numdoc, Serdoc, Dataemi, Valor, Peso, Volume, Material, OrdemColeta) "
                             "values (:R, :F, 'NF', :N, '1', '2033-03-01 00:00:00', 1000, :P, 2, 'Soja', '')"));
    db::TransactionGuard t(empresa);
    for (int i = 1; i <= fornecedores(); ++i) {
        it.paramByName(QStringLiteral("R")).setValue(kRomaneio);
        it.paramByName(QStringLiteral("F")).setValue(kCliente + i);
        it.paramByName(QStringLiteral("N")).setValue(i);
        // Weights vary between 100 and 106: supplier 1 has 101, supplier 6 has 106, supplier 7 has
        // 100. The floor and the probe repeat the formula so that their documents carry the weight
        // of their item.
        it.paramByName(QStringLiteral("P")).setValue(100 + i % 7);
        it.execSQL();
    }
    t.commit();
}

// What a run billed, undone raw: the documents the items point to, their lines, and the links.
void desfazer(db::Connection &empresa)
{
    const QString deles = QStringLiteral("(select NUMINT from Romaneioit where Romaneio = %1 and NUMINT is not null)").arg(kRomaneio);
    // Also takes the client's documents that no item points to, such as those left by a run that
    // stopped before linking them. Both ends of between are included, hence the - 1: with 5,000
    // documents, 8600000 to 8604999 are spared.
    const QString brutos = QStringLiteral("(select NUMINT from DOCREC where CLIENTE = %1 and NUMINT not between %2 and %3)")
                               .arg(kCliente)
                               .arg(kPrimeiroDoc)
                               .arg(kPrimeiroDoc + documentos() - 1);
    // Both lists are subqueries, worked out again by each statement, so the order matters. The
    // lines go while DOCREC still has the documents that brutos selects, and the links are cleared
    // last because deles reads them. Clearing them first would leave deles empty.
    for (const QString &docs : {deles, brutos}) {
        for (const char *t : {"DOCRECEV", "DOCRECCC"})
            empresa.execute(QStringLiteral("delete from %1 where NUMDOC in %2").arg(QLatin1String(t), docs));
        // Apart from the loop above because docori holds the document's number in NUMINT, where
        // the other two tables hold it in NUMDOC.
        empresa.execute(QStringLiteral("delete from docori where NUMINT in ") + docs);
    }
    empresa.execute(QStringLiteral("delete from DOCREC where NUMINT in ") + deles);
    empresa.execute(QStringLiteral("delete from DOCREC where NUMINT in ") + brutos);
    // Makes the items billable again for the next pass.
    empresa.execute(QStringLiteral("update Romaneioit set NUMINT = null where Romaneio = %1").arg(kRomaneio));
}

void gerar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    preparar(ModuloDados->Geral, ModuloDados->Empresa);
    for (auto _ : estado) {
        estado.PauseTiming();
        // Every pass needs unbilled items, so the previous pass is undone with the clock stopped.
        // On the first pass this clears whatever an interrupted run left under the same client.
        desfazer(ModuloDados->Empresa);
        estado.ResumeTiming();
        const auto gerados = frete::GerarDocumentosDoRomaneio(kRomaneio, dados());
        // preparar gives each supplier a single item, so anything but one document per supplier
        // means the pass did other work than the floor it is compared with.
        if (static_cast<int>(gerados.size()) != fornecedores())
            estado.SkipWithError("the romaneio did not give one document per supplier");
    }
    desfazer(ModuloDados->Empresa);
}

// One transport document per supplier with its category and cost-centre lines and origin invoice, the items
// linked, in one transaction, the statements prepared once.
void inserirRomaneio(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(ModuloDados->Geral, c);
    for (auto _ : estado) {
        estado.PauseTiming();
        desfazer(c);
        estado.ResumeTiming();
        // Opened after the clock resumes, so the transaction, the setting up of the six datasets
        // and the commit are all part of the floor's time, once per pass.
        db::TransactionGuard t(c);
        db::Dataset doc, ultimo, ev, cc, ori, link;
        doc.setConnection(&c);
        doc.setSql(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, REMETENTE, DESTINAT, CODDOC, SERDOC, CODFIS, LOCAL, DATAEMI, DATAVENC, VALOR, VALORLCTO, "
                                  "VALUNITRP, PESOLIQ, QTDETRP, VALMERCTRP, ESPECIE, SITPGTO, RespFreteCtr) values ('Conhecimento de transporte', :C, :F, :C2, "
                                  "'CTE', '1', '6353', 'F88', '2033-03-02', '2033-04-02', :V, :V2, :V3, :P, 2, 1000, 'Soja', 'P', '1')"));
        ultimo.setConnection(&c);
        ultimo.setLockType(db::LockType::ReadOnly);
        // Gives the last identity generated on this connection, whatever the table. It therefore
        // has to be read straight after the insert into DOCREC, before the inserts into the line
        // tables can put a number of their own in its place.
        ultimo.setSql(QStringLiteral("select scope_identity()"));
        ev.setConnection(&c);
        ev.setSql(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (:N, 'F81', :V)"));
        cc.setConnection(&c);
        cc.setSql(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:N, 'F8', 'F81', :V)"));
        ori.setConnection(&c);
        ori.setSql(QStringLiteral("insert into docori (NUMINT, CODDOC, NUMDOC, SERDOC, VALOR) values (:N, 'NF', :D, '1', 1000)"));
        link.setConnection(&c);
        // The null condition keeps an item already linked from being moved to another document.
        link.setSql(QStringLiteral("update Romaneioit set NUMINT = :N where Romaneio = :R and Fornecedor = :F and NUMINT is null"));
        for (int i = 1; i <= fornecedores(); ++i) {
            // A plain amount that differs from row to row: supplier 1 gets 101, supplier 200 gets
            // 300. It is not the romaneio's freight shared out, so amounts are not comparable with
            // those of gerar, only the rows written.
            const double valor = 100.0 + i;
            doc.paramByName(QStringLiteral("C")).setValue(kCliente);
            doc.paramByName(QStringLiteral("C2")).setValue(kCliente);
            doc.paramByName(QStringLiteral("F")).setValue(kCliente + i);
            doc.paramByName(QStringLiteral("V")).setValue(valor);
            doc.paramByName(QStringLiteral("V2")).setValue(valor);
            doc.paramByName(QStringLiteral("V3")).setValue(valor);
            doc.paramByName(QStringLiteral("P")).setValue(100 + i % 7);
            doc.execSQL();
            // An open dataset keeps the result it already read; closing and opening it runs the
            // query again and gives this document's number instead of the first one's.
            ultimo.close();
            ultimo.open();
            const qint64 n = ultimo.field(0).asInteger();
            ev.paramByName(QStringLiteral("N")).setValue(n);
            ev.paramByName(QStringLiteral("V")).setValue(valor);
            ev.execSQL();
            cc.paramByName(QStringLiteral("N")).setValue(n);
            cc.paramByName(QStringLiteral("V")).setValue(valor);
            cc.execSQL();
            ori.paramByName(QStringLiteral("N")).setValue(n);
            ori.paramByName(QStringLiteral("D")).setValue(i);
            ori.execSQL();
            link.paramByName(QStringLiteral("N")).setValue(n);
            link.paramByName(QStringLiteral("R")).setValue(kRomaneio);
            link.paramByName(QStringLiteral("F")).setValue(kCliente + i);
            link.execSQL();
        }
        t.commit();
    }
    desfazer(c);
}

// The probe of what an editor cannot save with less: per supplier a new row of the editor's own
// statements (the document, its origin invoice, category and cost-centre lines), the fields the
// generation sets, posted (the document's identity read back), and the item linked, with no rule
// nor reading back, in the one transaction. Beside the same floor.
void sondaRomaneio(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(ModuloDados->Geral, c);
    const QDateTime embarque(QDate(2033, 3, 2), QTime(0, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        desfazer(c);
        estado.ResumeTiming();
        db::TransactionGuard t(c);
        db::Dataset m(QStringLiteral("Docrec")), ori(QStringLiteral("Docori")), ev(QStringLiteral("Docrecev")), cc(QStringLiteral("Docreccc")), link;
        m.setConnection(&c);
        m.setLockType(db::LockType::Optimistic);
        m.setSql(QStringLiteral("select * from docrec where numint=:CHAVE"));
        // Key 0 opens the dataset with its columns but no rows, as long as no document has that
        // number. It is there only to be appended to; the detail datasets below are opened the
        // same way.
        m.paramByName(QStringLiteral("CHAVE")).setValue(0);
        m.open();
        // Pairs each detail dataset with its statement so that one loop can open them all. Each
        // statement must name its parameter NUMINT, even where the column compared is NUMDOC,
        // because the loop sets it by that name.
        const struct {
            db::Dataset *d;
            const char *sql;
        } detalhes[] = {{&ori, "select * from docori where NUMINT=:NUMINT"},
                        {&ev, "SELECT NUMDOC, CONTAEV, VALOR,id, VALPREV FROM DOCRECEV WHERE DOCRECEV.NUMDOC=:NUMINT"},
                        {&cc, "select NUMDOC, CONTACC, VALOR, CONTAEV, id, VALPREV, NUMPREV, NULL AS Obra, 'N' AS Reembolsavel\nFROM DOCRECCC WHERE DOCRECCC.NUMDOC=:NUMINT"}};
        for (const auto &d : detalhes) {
            d.d->setConnection(&c);
            d.d->setLockType(db::LockType::Optimistic);
            d.d->setSql(QString::fromUtf8(d.sql));
            d.d->paramByName(QStringLiteral("NUMINT")).setValue(0);
            d.d->open();
        }
        link.setConnection(&c);
        link.setSql(QStringLiteral("update Romaneioit set NUMINT = :N where Romaneio = :R and Fornecedor = :F and NUMINT is null"));
        // Sets one field of the dataset's current row, so it belongs between an append and its
        // post.
        const auto por = [](db::Dataset &d, const char *campo, const QVariant &v) { d.fieldByName(QString::fromUtf8(campo)).setValue(v); };
        for (int i = 1; i <= fornecedores(); ++i) {
            const double valor = 100.0 + i;
            m.append();
            por(m, "Tipo", QStringLiteral("Conhecimento de transporte"));
            por(m, "DATAEMI", embarque);
            por(m, "LOCAL", QStringLiteral("F88"));
            por(m, "DESTINAT", kCliente);
            por(m, "CODDOC", QStringLiteral("CTE"));
            por(m, "SERDOC", QStringLiteral("1"));
            por(m, "CODFIS", QStringLiteral("6353"));
            por(m, "DATSAI", embarque);
            por(m, "REMETENTE", kCliente + i);
            por(m, "LOCLIMITE", QStringLiteral("Campinas"));
            por(m, "RespFreteCtr", QStringLiteral("1"));
            por(m, "CLIENTE", kCliente);
            por(m, "VALUNITRP", valor);
            por(m, "VALOR", valor);
            por(m, "VALORLCTO", valor);
            por(m, "DATAVENC", QDate(2033, 4, 2).startOfDay());
            por(m, "MARCA", QStringLiteral("Truck"));
            por(m, "UFPLACA", QStringLiteral("MG"));
            por(m, "PLACA", QStringLiteral("ABC1234"));
            por(m, "MOTORISTA", QString::fromUtf8("José"));
            por(m, "ESPECIE", QStringLiteral("Soja"));
            por(m, "QTDETRP", 2);
            por(m, "VALMERCTRP", 1000);
            por(m, "SITPGTO", QStringLiteral("P"));
            // V-9 is the Vestrol that preparar gives the romaneio, and nothing follows the last
            // colon because its items have an empty OrdemColeta.
            por(m, "OBSERVACAO", QStringLiteral(" - Vestrol: V-9 - Ordem de coleta: "));
            por(m, "PESOLIQ", 100 + i % 7);
            m.post();
            // The number exists only once the document is posted. The three detail rows and the
            // link below all carry it, so the document has to be posted before any of them is
            // filled.
            const qint64 n = m.lastIdentity().toLongLong();
            ori.append();
            por(ori, "NUMINT", n);
            por(ori, "CODDOC", QStringLiteral("NF"));
            por(ori, "NUMDOC", i);
            por(ori, "SERDOC", QStringLiteral("1"));
            por(ori, "VALOR", 1000);
            por(ori, "DATAEMI", QDate(2033, 3, 1).startOfDay());
            ori.post();
            ev.append();
            por(ev, "NUMDOC", n);
            por(ev, "CONTAEV", QStringLiteral("F81"));
            por(ev, "VALOR", valor);
            ev.post();
            cc.append();
            por(cc, "NUMDOC", n);
            por(cc, "CONTACC", QStringLiteral("F8"));
            por(cc, "CONTAEV", QStringLiteral("F81"));
            por(cc, "VALOR", valor);
            cc.post();
            link.paramByName(QStringLiteral("N")).setValue(n);
            link.paramByName(QStringLiteral("R")).setValue(kRomaneio);
            link.paramByName(QStringLiteral("F")).setValue(kCliente + i);
            link.execSQL();
            // Each supplier has one item, so one row is expected; zero would mean that it is
            // missing or was already linked when the pass began.
            if (link.rowsAffected() != 1)
                estado.SkipWithError("an item was not linked");
        }
        t.commit();
    }
    desfazer(c);
}

// The period's documents, all pending when each pass starts.
struct Periodo {
    // Clears the range before filling it, because a run that was cut short never reached the
    // destructor and its documents would clash with these numbers. The destructor can still use c,
    // as members are destroyed only after its body has run.
    Periodo() : c(QStringLiteral("bench_andamento"))
    {
        c.setConnectionString(servidorDoDocumento().conexao);
        c.open();
        limpar();
        db::Dataset doc;
        doc.setConnection(&c);
        // NUMINT is given explicitly, which keeps the documents in one unbroken range that
        // pendentes, limpar and the set update can address with a single between.
        doc.setSql(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, AndamentoDocFiscal) "
                                  "values (:N, 'Conhecimento de transporte', %1, 'CTE', '2033-03-02', '2033-04-02', 10, 10, 'P', 'P')")
                       .arg(kCliente));
        db::TransactionGuard t(c);
        for (int i = 0; i < documentos(); ++i) {
            doc.paramByName(QStringLiteral("N")).setValue(kPrimeiroDoc + i);
            doc.execSQL();
            // The changes asked for are built once and serve every pass: each says that the
            // document was listed as 'P' and is to become 'L'. They stay valid because pendentes
            // puts the rows back to 'P'.
            frete::MudancaDeAndamento m;
            m.Numint = kPrimeiroDoc + i;
            m.Listado = QStringLiteral("P");
            m.Marcado = QStringLiteral("L");
            mudancas.push_back(m);
        }
        t.commit();
    }
    ~Periodo() { limpar(); }
    void pendentes() { c.execute(QStringLiteral("update DOCREC set AndamentoDocFiscal = 'P' where NUMINT between %1 and %2").arg(kPrimeiroDoc).arg(kPrimeiroDoc + documentos() - 1)); }
    void limpar() { c.execute(QStringLiteral("delete from DOCREC where NUMINT between %1 and %2").arg(kPrimeiroDoc).arg(kPrimeiroDoc + documentos() - 1)); }
    db::Connection c;
    std::vector<frete::MudancaDeAndamento> mudancas;
};

void liberar(benchmark::State &estado)
{
    Periodo periodo;
    for (auto _ : estado) {
        estado.PauseTiming();
        // Without this the second pass would find the documents at 'L', no longer in the state
        // they were listed in.
        periodo.pendentes();
        estado.ResumeTiming();
        // An empty result is the expected one. No one else writes these rows during the figure, so
        // any document returned means that the pass did not release them all.
        if (!frete::GravarAndamento(periodo.c, periodo.mudancas).empty())
            estado.SkipWithError("a document of the figure's own was found changed");
    }
}

void liberarDeUmaVez(benchmark::State &estado)
{
    Periodo periodo;
    for (auto _ : estado) {
        estado.PauseTiming();
        periodo.pendentes();
        estado.ResumeTiming();
        db::TransactionGuard t(periodo.c);
        // Keeps the listed state as a condition, as the row-by-row release does, and compares the
        // count of rows changed with documentos() to show that none was passed over.
        const int n = periodo.c.execute(QStringLiteral("update DOCREC set AndamentoDocFiscal = :Novo where NUMINT between :De and :Ate and AndamentoDocFiscal = :Listado"),
                                        db::namedParams({{"Novo", QStringLiteral("L")},
                                                         {"De", kPrimeiroDoc},
                                                         {"Ate", kPrimeiroDoc + documentos() - 1},
                                                         {"Listado", QStringLiteral("P")}}));
        t.commit();
        if (n != documentos())
            estado.SkipWithError("the set update missed documents");
    }
}

} // namespace

void RegistrarBenchmarksDoFrete()
{
    RegistrarComPiso("Frete/RomaneioDe200Fornecedores", gerar, inserirRomaneio);
    // The probe is set against the same floor as the full generation, so the two ratios can be
    // read side by side: what lies between them is the cost of the editor's rules and reading
    // back.
    RegistrarComPiso("Frete/RomaneioDe200Fornecedores/sonda", sondaRomaneio, inserirRomaneio);
    RegistrarComPiso("Frete/LiberacaoDe5000Documentos", liberar, liberarDeUmaVez);
}
