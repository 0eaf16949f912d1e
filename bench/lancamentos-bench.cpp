// 2,000 settled receivables posted through the posting engine, each its "Quitação" entry built
// (bank and customer lines, the cost-centre split of the document), checked against the plan of
// its date and written in the one order (`ContabilizarQuitacao`), all in one transaction. The
// floor inserts the same headers and lines raw in one batch.
#include "Cb/motor/Motor.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"

#include <stdexcept>
#include <vector>

namespace {

struct TBancoDosLancamentos {
    db::Connection empresa{QStringLiteral("bench_lancamentos")};
    int quantas = TamanhoDaBancada(2000, 5);
    TBancoDosLancamentos()
    {
        empresa.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        empresa.open();
        for (const char *sql :
             {"delete from CONTA where CODCONTA = 71",
              "insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (71, 'Banco do bench', '1102')", "delete from CLIENTE where CLIENTE = 71",
              "insert into CLIENTE (CLIENTE, CODCTA, [Contabilizar Provisão]) values (71, '1101', 'S')",
              "delete from DOCREC where HISTORICO = 'bench dos lançamentos'"})
            empresa.execute(QString::fromUtf8(sql));
        db::TransactionGuard t(empresa);
        for (int i = 0; i < quantas; ++i)
            empresa.execute(QString::fromUtf8("insert into DOCREC (CODDOC, NUMDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO, DATAPGTO, "
                                              "VALOR, VALORPAGO) values ('NF', %1, 'bench dos lançamentos', 71, '001', '71', 'Q', "
                                              "'2026-12-18', %2, %2)")
                                .arg(i)
                                .arg(10 + i % 97));
        t.commit();
    }
    // The plan and the mask of the figure, only while it runs: the other figures share the server.
    void Plano(bool ligar)
    {
        db::Connection &adm = empresa;
        if (ligar) {
            mascara = Primeiro(QStringLiteral("select MASCPCONTA from PEMPRESA"));
            adm.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (71, '2020-01-01')"));
            adm.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                                       "(71, '1102', 'Banco', 'D', 'A'), (71, '1101', 'Clientes', 'D', 'A')"));
            adm.execute(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XX'"));
        } else {
            adm.execute(QStringLiteral("delete from LCBA1 where NUMPLC = 71"));
            adm.execute(QStringLiteral("delete from LCBA1Hdr where NUMPLC = 71"));
            db::Params p;
            p.add(db::Param(QStringLiteral("M"))).setValue(mascara);
            adm.execute(QStringLiteral("update PEMPRESA set MASCPCONTA = :M"), p);
        }
    }
    QVariant Primeiro(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    QVariant mascara;
    void Limpar()
    {
        const QString meus = QString::fromUtf8("select NUMLCT from LCBA2Hdr where ChaveDocrec in "
                                               "(select NUMINT from DOCREC where HISTORICO = 'bench dos lançamentos')");
        empresa.execute(QStringLiteral("delete from LCBA2 where A02_NUMLCT in (%1)").arg(meus));
        empresa.execute(QStringLiteral("delete from LCBA2Hdr where NUMLCT in (%1)").arg(meus));
    }
};

TBancoDosLancamentos &banco()
{
    static TBancoDosLancamentos b;
    return b;
}

void pelaContabilizacao(benchmark::State &estado)
{
    TBancoDosLancamentos &b = banco();
    b.Plano(true);
    // the engine works on the data module's connections, made for this run alone
    bench_documento::TConexaoDoDocumento modulo;
    for (auto _ : estado) {
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        db::Dataset quitadas;
        quitadas.setConnection(&ModuloDados->Empresa);
        quitadas.setSql(QString::fromUtf8("select * from DOCREC where HISTORICO = 'bench dos lançamentos' order by NUMINT"));
        quitadas.open();
        db::TransactionGuard t(ModuloDados->Empresa);
        // one run: the plan of the date and the accounts read once, not once an entry
        ctb::TLoteDeLancamentos lote;
        for (quitadas.first(); !quitadas.eof(); quitadas.next())
            ctb::TContabilizacao::ContabilizarQuitacao(quitadas, 71, nullptr);
        t.commit();
    }
    b.Plano(false);
}

void cru(benchmark::State &estado)
{
    TBancoDosLancamentos &b = banco();
    for (auto _ : estado) {
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        db::TransactionGuard t(b.empresa);
        b.empresa.execute(QString::fromUtf8(
            "insert into LCBA2Hdr (Data, Filial, Tipo, ChaveDocrec) select DATAPGTO, FILIAL, 'Quitação', NUMINT from DOCREC "
            "where HISTORICO = 'bench dos lançamentos'"));
        b.empresa.execute(QString::fromUtf8(
            "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, NUMPLC, Tipo) "
            "select h.NUMLCT, '1102', 'D', d.VALORPAGO, d.HISTORICO, d.CLIENTE, 71, 'Banco na quitação' from LCBA2Hdr h "
            "inner join DOCREC d on d.NUMINT = h.ChaveDocrec where d.HISTORICO = 'bench dos lançamentos'"));
        b.empresa.execute(QString::fromUtf8(
            "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, NUMPLC, Tipo) "
            "select h.NUMLCT, '1101', 'C', d.VALORPAGO, d.HISTORICO, d.CLIENTE, 71, 'Cadastro na quitação' from LCBA2Hdr h "
            "inner join DOCREC d on d.NUMINT = h.ChaveDocrec where d.HISTORICO = 'bench dos lançamentos'"));
        t.commit();
    }
}


// What each entry must write, and nothing else: its header by one row write of the session with
// its identity back, then its two lines by one insert carrying that number, both statements kept
// prepared, in one transaction. The lines are not built, checked or evaluated: this is the least
// an engine that posts entry by entry (each refusal from its own call) can cost.
void soEscrita(benchmark::State &estado)
{
    TBancoDosLancamentos &b = banco();
    db::Connection &c = b.empresa;
    const db::Catalog catalogo = c.catalog();
    const auto tabela = catalogo.locate(QStringLiteral("LCBA2Hdr"));
    if (!tabela)
        throw std::runtime_error("LCBA2Hdr");
    const QString linhas = QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, NUMPLC, Tipo) "
                                          "values (:v0, :v1, :v2, :v3, :v4, :v5, :v6, :v7), (:v8, :v9, :v10, :v11, :v12, :v13, :v14, :v15)");
    for (auto _ : estado) {
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        db::Dataset quitadas;
        quitadas.setConnection(&c);
        quitadas.setSql(QString::fromUtf8("select NUMINT, DATAPGTO, FILIAL, VALORPAGO, HISTORICO, CLIENTE from DOCREC "
                                          "where HISTORICO = 'bench dos lançamentos' order by NUMINT"));
        quitadas.open();
        db::TransactionGuard t(c);
        for (quitadas.first(); !quitadas.eof(); quitadas.next()) {
            db::RowWrite w;
            w.schema = tabela->first;
            w.table = tabela->second;
            w.columns = {QStringLiteral("Data"), QStringLiteral("Filial"), QStringLiteral("Tipo"), QStringLiteral("ChaveDocrec")};
            w.values = {db::isoDateTime(quitadas.field(1).asDateTime().date().startOfDay()), quitadas.field(2).asString(),
                        QString::fromUtf8("Quitação"), quitadas.field(0).value()};
            const qint64 numlct = c.session().writeRow(c, w).identity;
            const QVariant valor = quitadas.field(3).value(), historico = quitadas.field(4).value(), cadastro = quitadas.field(5).value();
            const QVariant v[16] = {numlct, QStringLiteral("1102"), QStringLiteral("D"), valor, historico, cadastro, 71,
                                    QString::fromUtf8("Banco na quitação"), numlct, QStringLiteral("1101"), QStringLiteral("C"),
                                    valor, historico, cadastro, 71, QString::fromUtf8("Cadastro na quitação")};
            c.session().execute(c, linhas, [&v](const QString &nome) { return v[QStringView(nome).mid(1).toInt()]; },
                                c.commandTimeout());
        }
        t.commit();
    }
}

}

void RegistrarBenchmarksDosLancamentos()
{
    RegistrarComPiso("Contabilizacao/QuitacaoDe2000Parcelas", pelaContabilizacao, cru);
    RegistrarSondaDoPiso("Contabilizacao/QuitacaoDe2000Parcelas", soEscrita);
}
