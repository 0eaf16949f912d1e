// A product's costs from its entries and its first and last movements, on both engines: the
// same statements on an SQLite server folder and on the PostgreSQL schema give the same rows.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace custos_teste {

using database::TipoBanco;

// Branch 01 with place 1, branch 02 with place 3. Product 1 (resale) comes in at place 1 on the
// 10th (10 at 5, IPI 5, ICMS 9), at place 3 on the 11th at midnight in two items (4 at 8, then 1
// at 9.5), and a cancelled entry on the 20th; it goes out of place 1 on the 12th and of place 3 on
// the 13th. Products 2 (the company's base) and 3 (resale) come in on the 5th with the same
// amounts; product 4 never moved. Document 101 also has a component row of product 1.
const char kMovimentos[] =
    "insert into FILIAL (FILIAL) values ('01')\n"
    "insert into FILIAL (FILIAL) values ('02')\n"
    "insert into LOCAL (LOCAL, FILIAL, Terceiro) values ('1', '01', 'N')\n"
    "insert into LOCAL (LOCAL, FILIAL, Terceiro) values ('3', '02', 'N')\n"
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef, BaseFiscal) values (1, 'A1', 'Parafuso', 'UN', '01', 'R')\n"
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef, BaseFiscal) values (2, 'B2', 'Porca', 'UN', '01', 'U')\n"
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef, BaseFiscal) values (3, 'C3', 'Arruela', 'UN', '01', 'R')\n"
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef) values (4, 'D4', 'Rebite', 'UN', '01')\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC, SERDOC, FORNECEDOR) values (101, 'Entrada', 'E', '1', '2026-05-10', '2026-05-10 10:00:00.000', 'P', 'NF', '11', '1', 50)\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ICMS) values (101, 1, 10, 5, 5, 9)\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, Componente) values (101, 1, 100, 1, 0, 'S')\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC, SERDOC, FORNECEDOR) values (102, 'Entrada', 'E', '3', '2026-05-11', '2026-05-11 00:00:00.000', 'P', 'NF', '12', '1', 51)\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (102, 1, 4, 8, 0)\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (102, 1, 1, 9.5, 0)\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (104, 'Entrada', 'E', '1', '2026-05-20', '2026-05-20', 'C')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (104, 1, 1, 1, 0)\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (103, 'Entrada', 'E', '1', '2026-05-05', '2026-05-05', 'P')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ICMS, PIS) values (103, 2, 2, 10, 1.8, 0.5)\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ICMS, PIS) values (103, 3, 2, 10, 1.8, 0.5)\n"
    "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CODDOC, NUMDOC, CLIENTE) values (201, 'Venda', 'S', '1', '2026-05-12', '2026-05-12 10:00:00.000', 'P', 'NF', '31', 77)\n"
    "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 3, 20)\n"
    "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CODDOC, NUMDOC, CLIENTE) values (202, 'Venda', 'S', '3', '2026-05-13', '2026-05-13 09:00:00.000', 'P', 'NF', '32', 78)\n"
    "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (202, 1, 1, 21)";

QString texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    bool numero = false;
    const double d = v.toDouble(&numero);
    if (numero && v.typeId() != QMetaType::QString)
        return QString::number(d, 'g', 12);
    return v.toString().trimmed();  // CHAR pads on PostgreSQL
}

QString linhas(db::Connection &c, const QString &sql, const QDateTime &d)
{
    const db::ParamLookup p = [&](const QString &nome) { return nome.compare(u"D", Qt::CaseInsensitive) == 0 ? QVariant(d) : QVariant(); };
    try {
        const db::Result r = c.session().execute(c, sql, p, 30);
        QStringList out;
        for (const QVariantList &l : r.rows) {
            QStringList v;
            for (const QVariant &x : l)
                v << texto(x);
            out << v.join(u'|');
        }
        return out.join(u';');
    } catch (const db::Error &e) {
        return QStringLiteral("(erro) ") + e.message();
    }
}

struct Consulta {
    const char *tsql;
    const char *esperado;
    const char *data = nullptr;
};

const Consulta kConsultas[] = {
    // net: resale takes the ICMS as a credit, (50 + 5 - 9) / 10; at or before the moment given
    {"select dbo.CalcularCustoLiquido(1, :D)", "4.6", "2026-05-10T10:00:00"},
    {"select dbo.CalcularCustoLiquido(1, :D)", "0", "2026-05-10T09:59:59"},
    // the later item of the same moment is the last entry; the cancelled one never counts
    {"select dbo.CalcularCustoLiquido(1, :D)", "9.5", "2026-05-11T00:00:00"},
    {"select dbo.CalcularCustoLiquido(1, :D)", "9.5", "2026-05-31T00:00:00"},
    {"select dbo.CalcularCustoOriginal(1, :D)", "5", "2026-05-10T23:00:00"},
    {"select dbo.CalcularCustoOriginal(1, :D)", "9.5", "2026-05-31T00:00:00"},
    // the product's own base, the company's for 'U' (none here: every tax stays cost)
    {"select dbo.CalcularCustoLiquido(2, :D)", "10", "2026-05-31T00:00:00"},
    {"select dbo.CalcularCustoLiquido(3, :D)", "8.85", "2026-05-31T00:00:00"},
    {"select dbo.CalcularCustoLiquido(4, :D)", "0", "2026-05-31T00:00:00"},
    {"select dbo.CalcularCustoOriginal(4, :D)", "0", "2026-05-31T00:00:00"},
    // gross: every tax kept, the document's items weighed, components aside; none without the product
    {"select dbo.CalcularCustoBruto(1, 101)", "5.5"},
    {"select dbo.CalcularCustoBruto(1, 102)", "8.3"},
    {"select dbo.CalcularCustoBruto(2, 101)", "NULL"},
    {"select NUMREF, CODDOC, NUMDOC, SERDOC, NUMINT, Qtde, valor, LOCAL, FILIAL, NUMCAD from PrimeiraEntrada order by NUMREF",
     "1|NF|11|1|101|10|5|1|01|50;2|NULL|NULL|NULL|103|2|10|1|01|NULL;3|NULL|NULL|NULL|103|2|10|1|01|NULL"},
    {"select NUMREF, CODDOC, NUMDOC, NUMINT, Qtde, valor, LOCAL, FILIAL, NUMCAD from UltimaSaida order by NUMREF",
     "1|NF|32|202|1|21|3|02|78"},
    {"select NUMREF, FILIAL, NUMDOC, NUMINT, Qtde, valor, LOCAL, NUMCAD from UltimaEntradaPorFilial where NUMREF = 1 order by FILIAL",
     "1|01|11|101|10|5|1|50;1|02|12|102|1|9.5|3|51"},
    {"select NUMREF, FILIAL, NUMDOC, NUMINT, Qtde, valor, LOCAL, NUMCAD from UltimaSaidaPorFilial order by FILIAL",
     "1|01|31|201|3|20|1|77;1|02|32|202|1|21|3|78"},
    // the average cost the entry made, beside it
    {"select [Custo médio] from PrimeiraEntrada where NUMREF = 1", "5.5"},
};

void conferir(db::Connection &c, const char *motor)
{
    c.execute(QString::fromUtf8(kMovimentos));
    c.execute(QStringLiteral("delete from CustoMedioLocal"));
    QVariantMap in, out;
    std::vector<db::Rowset> r;
    c.session().call(c, QStringLiteral("AtualizarCustoMedio"), in, out, r);
    for (const Consulta &k : kConsultas)
        EXPECT_EQ(linhas(c, QString::fromUtf8(k.tsql), k.data ? QDateTime::fromString(QString::fromLatin1(k.data), Qt::ISODate) : QDateTime())
                      .toStdString(),
                  k.esperado)
            << motor << ": " << k.tsql << " " << (k.data ? k.data : "");
}

TEST(CustosDoProdutoNoSQLite, CustosEMovimentosDasEntradasESaidas)
{
    database::RegistrarProcedimentos();
    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    conferir(sqlite.empresa(), "SQLite");
}

class CustosDoProduto : public PgFixture {};

TEST_F(CustosDoProduto, CustosEMovimentosDasEntradasESaidas)
{
    database::RegistrarProcedimentos();
    db::Connection &pg = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(pg, TipoBanco::Empresa);
    conferir(pg, "PostgreSQL");
}

}
