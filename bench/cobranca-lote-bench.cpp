// A batch of charges: 1,000 persons × 12 months of one template, each charge in its own
// transaction with its category and cost-centre lines, as "Geração de cobrança" writes them;
// the floor inserts the same rows raw, one transaction per charge.
#include "Sf/faturas/CobrancaEmLote.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

// The figure's own persons: its charges are deleted by them, before and after.
constexpr int kPrimeiraPessoa = 8300001;

struct Lote {
    explicit Lote(int pessoas) : c(QStringLiteral("bench_cobranca_lote"))
    {
        c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        c.open();
        for (int i = 0; i < pessoas; ++i)
            lista.push_back({kPrimeiraPessoa + i, QStringLiteral("Pessoa %1").arg(i)});
        limpar();
    }
    ~Lote() { limpar(); }
    void limpar()
    {
        const QString deles = QStringLiteral("(select NUMINT from DOCREC where CLIENTE between %1 and %2)")
                                  .arg(kPrimeiraPessoa)
                                  .arg(kPrimeiraPessoa + int(lista.size()) - 1);
        c.execute(QStringLiteral("delete from DOCRECEV where NUMDOC in ") + deles);
        c.execute(QStringLiteral("delete from DOCRECCC where NUMDOC in ") + deles);
        c.execute(QStringLiteral("delete from DOCREC where CLIENTE between %1 and %2").arg(kPrimeiraPessoa).arg(kPrimeiraPessoa + int(lista.size()) - 1));
    }
    std::vector<sf::faturas::TPessoaDaCobranca> lista;
    db::Connection c;
};

sf::faturas::TModeloDeCobranca Modelo()
{
    sf::faturas::TModeloDeCobranca m;
    m.CODDOC = QStringLiteral("COB");
    m.HISTORICO = QStringLiteral("Mensalidade");
    m.DATAEMI = m.DATAVENC = QDate(2032, 1, 10);
    m.VALORLCTO = 100;
    m.Categorias = {{QStringLiteral("3.1"), {}, 100}};
    m.Centros = {{QStringLiteral("ADM"), QStringLiteral("3.1"), 100}};
    return m;
}

sf::faturas::TOpcoesDaCobranca Opcoes()
{
    sf::faturas::TOpcoesDaCobranca o;
    o.MesFinal = QDate(2032, 12, 1);
    o.VerificarDuplicidade = true;
    return o;
}

void gerar(benchmark::State &estado)
{
    Lote lote(TamanhoDaBancada(1000, 3));
    for (auto _ : estado) {
        estado.PauseTiming();
        lote.limpar();
        estado.ResumeTiming();
        sf::faturas::TAcompanhamentoDaCobranca a;
        const auto r = sf::faturas::GerarCobrancas(lote.c, Modelo(), Opcoes(), lote.lista, a);
        if (r.Gerados != int(lote.lista.size()) * 12)
            estado.SkipWithError("not every charge was generated");
    }
}

void inserir(benchmark::State &estado)
{
    Lote lote(TamanhoDaBancada(1000, 3));
    for (auto _ : estado) {
        estado.PauseTiming();
        lote.limpar();
        estado.ResumeTiming();
        db::Dataset doc, ev, cc, ultimo;
        doc.setConnection(&lote.c);
        doc.setSql(QStringLiteral("insert into DOCREC (CLIENTE, CODDOC, HISTORICO, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) "
                                  "values (:C, 'COB', 'Mensalidade', :D, :D, 100, 100, 'P')"));
        ev.setConnection(&lote.c);
        ev.setSql(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (:N, '3.1', 100)"));
        cc.setConnection(&lote.c);
        cc.setSql(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:N, 'ADM', '3.1', 100)"));
        ultimo.setConnection(&lote.c);
        ultimo.setLockType(db::LockType::ReadOnly);
        ultimo.setSql(QStringLiteral("select scope_identity()"));
        for (const auto &p : lote.lista)
            for (int i = 0; i < 12; ++i) {
                db::TransactionGuard t(lote.c);
                doc.paramByName(QStringLiteral("C")).setValue(p.Numcad);
                doc.paramByName(QStringLiteral("D")).setValue(QDate(2032, 1 + i, 10));
                doc.execSQL();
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

} // namespace

void RegistrarBenchmarksDaCobrancaEmLote()
{
    RegistrarComPiso("Sf/CobrancaEmLoteDe1000PessoasEm12Meses", gerar, inserir);
}
